/*
 * Gives the shared variables their single definitions and start values. Windows then read and
 * write them directly, so a value must be assigned before the window that needs it reads it.
 * Initializers in other source files must not rely on the texts, because construction order across
 * source files is not fixed.
 */
#include "common/globals.h"

std::string AppPath;
std::string DatabaseKind;
std::string BusinessConnectionString;
std::string CashDrawerPort;
// Until this is assigned, the CSV export's test for "0" fails and its messages come out in
// English.
std::string Language;
std::string OfficeNo;
std::string HomeOfficeNo;
std::string OfficeTaxId;
std::string OfficeName;
std::string OfficeAddress1;
std::string OfficeAddress2;
std::string OfficeAddress4;
std::string OfficeZip;
std::string OfficeTel;
std::string OfficeFax;
std::string OfficeEmail;
std::string HaveVat;
// VatModeOf reads the empty start text as Unset, not as OnTop.
std::string VatType;
StockLot StockLotMode = StockLot::OfficeLot;
DocumentNavigation NavigationMode = DocumentNavigation::Navigator;
std::string AutoPilot;
double ChequeTopOffset = 0.0;
double ChequeLeftOffset = 0.0;

std::int32_t UserLevel = 0;
std::string UserStaffName;
bool RentEditAllowed = false;
bool StockInEditAllowed = false;
bool SaleEditAllowed = false;

// The start value is also a real kind, the credit note, so 0 cannot tell "not yet set" from a
// choice.
std::int32_t DocumentKind = 0;
RentNumbering RentNumberingMode = RentNumbering::Automatic;
PaidFromCredit PaidFromCreditMode = PaidFromCredit::TakeBack;
ProductRegisterUse ProductRegisterMode = ProductRegisterUse::Balances;
TaxReport TaxReportMode = TaxReport::Purchases;
BuySaleReport BuySaleReportMode = BuySaleReport::SaleLines;
SaleByTime SaleByTimeMode = SaleByTime::NotRequested;
BestSeller BestSellerMode = BestSeller::MostBought;

CustomerPick CustomerPickMode = CustomerPick::Browse;
SupplierPick SupplierPickMode = SupplierPick::Browse;
StaffPick StaffPickMode = StaffPick::Browse;
PickCaller CustomerPickCaller = PickCaller::None;

std::string PrintDocNo;
std::int32_t PrintDocKind = 0;
std::int32_t PrintPaper = 0;
std::string CreditNotePrintNo;
std::int32_t CreditNotePrintKind = 0;
std::int32_t CreditNotePrintPaper = 0;
std::optional<double> SlipCashReceived;
// An exact payment gives a change of 0, which is a value and differs from the empty start state.
std::optional<double> SlipChange;

SlipColumn RentSlipColumnMode = SlipColumn::None;
SlipColumn DepositSlipColumnMode = SlipColumn::None;
std::string PrintRentNo;
std::string PrintReturnNo;
ReturnSlip ReturnSlipKind = ReturnSlip::DepositRefund;
std::string RentNo;
std::string QuotationNo;
std::string BookingNo;
std::string ContractNo;
TCustomerLayoutSet CustomerLayoutSet = TCustomerLayoutSet::None;

bool MobileOpen = false;
bool InstockOpen = false;
bool CreditNoteOpen = false;
bool MoveOrderOpen = false;

std::array<double, 6> ReportTotals{};

std::string ServerReportDatabaseName;
std::string ServerReportUserName;
std::string ServerReportPassword;
std::string ServerReportHost;
std::string ServerReportPort;

std::string StickerCode;
std::string StickerName;
double StickerTopMargin = 0.0;
double StickerLeftMargin = 0.0;
std::int32_t StickerPrintLines = 0;
std::int32_t StickerPrintName = 0;
std::int32_t StickerAlignment = 0;

std::string LabelProductCode;
std::int32_t LabelUsageLevel = 0;
double LabelTopMargin = 0.0;
double LabelLeftMargin = 0.0;

// Row r, column c is element (r - 1) * 3 + c - 1: row 2, column 1 is position 4, element 3.
std::array<bool, 30> LabelPositionFlags{};
