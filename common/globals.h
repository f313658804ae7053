#pragma once
// The state the windows share for the whole run. Windows do not pass
// parameters to one another: the start-up fills the configuration, the login
// fills the user and rights, a menu handler sets a mode just before it creates
// a window, a register leaves its pick here, and a document window leaves the
// number and layout for its printout. A window reads a mode in its creation or
// activation handler, because the next menu request overwrites it.
//
// Plain variables, read and assigned directly. Texts start empty, numbers at 0,
// flags false, modes at their first state; nothing resets them as a group.
// Only the user-interface thread touches them, so none is guarded.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// ---- Configuration and office identity (filled at start-up) ----

// Data folder: the whole, untrimmed text of "app_path.txt"; prefix of the
// settings files, the control database, the CSV folder, pictures and backup.
extern std::string AppPath;
// Database kind code from "App_Database.txt": "2" SQL Server, "3" SQLite,
// "4" PostgreSQL, "1" reserved. Selects the SQL dialect.
extern std::string DatabaseKind;
// Connection string of the business database; each window copies it into its
// own connection when it is created.
extern std::string BusinessConnectionString;
// Cash-drawer port digit from "App_Cash.txt": "0" none, "1" to "8".
extern std::string CashDrawerPort;
// Message and caption language: "0" Thai, "1" English.
extern std::string Language;
// Office of the data shown ("000" head office); a report window writes the
// office of its filter here, empty meaning all offices.
extern std::string OfficeNo;
// Office of the running program: OfficeNo as the start-up left it; reports
// never change it.
extern std::string HomeOfficeNo;
extern std::string OfficeTaxId;
extern std::string OfficeName;
extern std::string OfficeAddress1;
extern std::string OfficeAddress2;
extern std::string OfficeAddress4;
extern std::string OfficeZip;
extern std::string OfficeTel;
extern std::string OfficeFax;
extern std::string OfficeEmail;
// "1" registered for VAT (even document kinds, VAT series digit "2"), "0" not.
extern std::string HaveVat;
// "0" VAT added on top of prices, "1" prices include VAT.
extern std::string VatType;
// The lot new sales and stock-in lines take, from the office setting FG_STOCK
// (shell/office_modes.h).
enum class StockLot {
  OfficeLot,  // the window's default lot, its office number
  LotZero,    // lot "0"
};
extern StockLot StockLotMode;
// Document navigation of the sales window, from the office setting OS.
enum class DocumentNavigation { Navigator, PagedButtons };
extern DocumentNavigation NavigationMode;
// Guided entry: "1" a new sales or stock-in document opens the party and staff
// registers as modal pickers, and a saved line starts the next one at once.
extern std::string AutoPilot;
// Offsets of cheque printing.
extern double ChequeTopOffset;
extern double ChequeLeftOffset;

// ---- Logged-in user and rights (written by login and logout) ----

// 1 administrator, 2 user, 0 nobody logged in.
extern std::int32_t UserLevel;
// Staff name linked to the user; kept after logout.
extern std::string UserStaffName;
// Rights to edit saved rental, purchase/stock-in and sales lines.
extern bool RentEditAllowed;
extern bool StockInEditAllowed;
extern bool SaleEditAllowed;

// ---- Window modes (set by the menu handler just before it creates the window) ----

// Trade document kind: 0 credit note, 1/2 sale, 3/4 purchase and goods
// received, 5/6 purchase order, 7/8 sales quotation (even with VAT registration).
extern std::int32_t DocumentKind;
// Rent voucher numbers: given by the program, or typed by the user.
enum class RentNumbering { Automatic, Typed };
extern RentNumbering RentNumberingMode;
// Billed rentals: take the record of their payment back, or record it.
enum class PaidFromCredit { TakeBack, Pay };
extern PaidFromCredit PaidFromCreditMode;
// What the product register is opened for.
enum class ProductRegisterUse {
  Balances,    // browse the balances; Edit unlocks nothing
  Full,        // the full register
  DefaultLot,  // only the default lot changes: Edit offers the lots the
               // product was received in, every other field stays locked
};
extern ProductRegisterUse ProductRegisterMode;
// The VAT report: purchase tax or sales tax.
enum class TaxReport { Purchases, Sales };
extern TaxReport TaxReportMode;
// The document-lines report: sale lines or purchase lines.
enum class BuySaleReport { SaleLines, PurchaseLines };
extern BuySaleReport BuySaleReportMode;
// Set before the report of sales by time and salesperson opens.
enum class SaleByTime { NotRequested, Requested };
extern SaleByTime SaleByTimeMode;
// The product ranking report: most-bought or best-selling products.
enum class BestSeller { MostBought, BestSelling };
extern BestSeller BestSellerMode;

// ---- Picking a party in a register for a document window ----

// Browse, or pick for the calling window; back to Browse when the register closes.
enum class CustomerPick { Browse, Pick };
extern CustomerPick CustomerPickMode;
// Browse, or pick for the stock-in window.
enum class SupplierPick { Browse, ForStockIn };
extern SupplierPick SupplierPickMode;
// Browse, or pick for the stock-in window or the sales window.
enum class StaffPick { Browse, ForStockIn, ForSales };
extern StaffPick StaffPickMode;
// The window a customer is picked for.
enum class PickCaller { None, SalesWindow };
extern PickCaller CustomerPickCaller;

// ---- Trade print hand-off (set immediately before the layout is created) ----

extern std::string PrintDocNo;
// Kind 1 to 8, copied from DocumentKind.
extern std::int32_t PrintDocKind;
// 0 document set, 1 delivery note or tax invoice, 2 receipt or tax invoice.
extern std::int32_t PrintPaper;
extern std::string CreditNotePrintNo;
extern std::int32_t CreditNotePrintKind;
extern std::int32_t CreditNotePrintPaper;
// The cash a counter sale received and the change it gave, for the counter
// slips; empty when the sale recorded none, and the slips then leave those
// lines out rather than print a false 0.00.
extern std::optional<double> SlipCashReceived;
extern std::optional<double> SlipChange;

// ---- Rental print hand-off ----

// First column of the rent and return vouchers and the slips: the product
// code or the running line number; with None neither is shown.
enum class SlipColumn { None, ProductCode, LineNumber };
extern SlipColumn RentSlipColumnMode;
// The same switch for the deposit receipts.
extern SlipColumn DepositSlipColumnMode;
// Rent voucher (V_BILL) a rent voucher layout prints.
extern std::string PrintRentNo;
// Return number (R_BILL) a return voucher layout prints.
extern std::string PrintReturnNo;
// What a return voucher layout prints: an exchange or deposit-refund voucher
// with a fixed title, or a return voucher titled by rent_sys.head2.
enum class ReturnSlip { DepositRefund, ReturnVoucher };
extern ReturnSlip ReturnSlipKind;
// The rental window's current rent voucher; the deposit receipts print its
// lines, whichever window creates them.
extern std::string RentNo;
// The rental quotation (heads "TRNN"/"TRNT") the quotation slip prints.
extern std::string QuotationNo;
// The booking (heads "BOKN"/"BOKT") the booking slip prints.
extern std::string BookingNo;
// The contract (heads "CNTN"/"CNTV") the contract layouts print.
extern std::string ContractNo;

// The customer-made layout set of this installation: which layouts the rental
// printouts' "customer-made" choice and the contract print use.
enum class TCustomerLayoutSet { None, Ferol, Uln, Qz };
extern TCustomerLayoutSet CustomerLayoutSet;

// ---- Open-window flags (set by the window on activation, cleared on close) ----

extern bool MobileOpen;      // sales window
extern bool InstockOpen;     // purchase and stock-in window
extern bool CreditNoteOpen;  // credit-note window
extern bool MoveOrderOpen;   // order-to-stock window

// ---- Scratch and label-sheet hand-off ----

// Running totals of the bill, credit-note and report windows while one of them
// computes; nothing passes from one window to another through it.
extern std::array<double, 6> ReportTotals;

// Connection of the server product report to its MySQL-compatible server:
// database, user, password, host and port number as text. Nothing assigns
// them; without them the report reaches no server.
extern std::string ServerReportDatabaseName;
extern std::string ServerReportUserName;
extern std::string ServerReportPassword;
extern std::string ServerReportHost;
extern std::string ServerReportPort;

// Barcode sticker sheets.
extern std::string StickerCode;
extern std::string StickerName;
extern double StickerTopMargin;   // mm
extern double StickerLeftMargin;  // mm
extern std::int32_t StickerPrintLines;  // 0 no separator lines, 1 dotted lines
extern std::int32_t StickerPrintName;   // 0 no name, 1 name above each symbol
extern std::int32_t StickerAlignment;   // 0 left, 1 centre, 2 right

// Medicine label sheet.
extern std::string LabelProductCode;
extern std::int32_t LabelUsageLevel;  // 0, 1 or 2: which directions line
extern double LabelTopMargin;         // mm
extern double LabelLeftMargin;        // mm

// Print flags of the 30 positions of a 3-column sticker grid, numbered row by
// row from 1; position p is element p - 1. Shared by both kinds of sheet.
extern std::array<bool, 30> LabelPositionFlags;
