// The order import's life: activation with the local file's settings, the
// tool bar, the order list and the order shown with its lines and supplier.

#include "trade/move_order.h"
#include "trade/party_queries.h"
#include "trade/order_file_queries.h"

#include <filesystem>

#include "common/failure_message.h"
#include "common/globals.h"
#include "platform/ado/ado_query.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/events.h"
#include "platform/vcl/dialogs.h"
#include "trade/instock_messages.h"
#include "trade/mobile_fields.h"
#include "trade/office_settings_query.h"

void Tmove_order::FormCreate() {
  SetBounds(2, 1, Width(), Height());
  BusinessDatabase->SetConnectionString(BusinessConnectionString);
}

void Tmove_order::ActivateFirstTime() {
  LockHeaderFields();
  SetTag(DocumentKind);
  state_.Browse();
  // Without its order file the window has nothing to import: it says which
  // file, with the engine's error, now and at each import started.
  try {
    ReadLocalSettings();
  } catch (const std::exception& error) {
    orderFileFailure_ =
        DatabaseFileFailureMessage(std::filesystem::absolute(Database1->DatabaseFileName()).string(), error.what());
    vcl::ShowMessage(orderFileFailure_);
    return;
  }
  ReadSeriesHead();
  MoveOrderOpen = true;
  LoadHeaderPicture();
  PageControl1->SetActivePage(TabSheet1);
  ApplyKindLayout();
  Panel2->SetColor(vcl::clSilver);
  Panel3->SetCaption("");
  state_.SetToolbar(ToolbarState::Browsing);
  ComboBox1->SetText("    ");
  DBGrid2->SetReadOnly(true);
  DBEdit2->SetFocus();

  OpenHeaderLists(*list_cust, "Supply", *list_sale, false);
  if (ComboBox3->Items().Count() > 0) ComboBox3->SetItemIndex(0);

  LoadOrderList();
  Label6->SetCaption("พนักงาน");
  ComboBox1->SetText(header_.cust_cre);
}

void Tmove_order::ReadLocalSettings() {
  trade::OpenLocalOfficeSettings(*Query3, OfficeNo);
  const std::string haveVat = trade::FieldText(*Query3, "have_vat");
  vatMode_ = VatModeOf(trade::FieldText(*Query3, "type_vat"));
  Query3->Close();
  kind_ = &trade::TradeKindOf(trade::KindForOffice(Tag(), haveVat));
  SetTag(kind_->kind);
  DocumentKind = kind_->kind;
}

// The stock-in is a purchase of the business database: it takes the next
// number of the purchase series, as the purchase window does.
void Tmove_order::ReadSeriesHead() {
  ado::TADOQuery settings;
  settings.SetConnection(BusinessDatabase);
  trade::OpenOfficeSettings(settings);
  seriesHead_ = trade::FieldText(settings, kind_->headColumn) + kind_->Digit();
  settings.Close();
  numbering_ = std::make_unique<trade::TradeNumbering>(*BusinessDatabase, *kind_, ::DatabaseKind);
}

std::string Tmove_order::SeriesHead() const { return seriesHead_; }

void Tmove_order::ApplyKindLayout() {
  // Only purchases without VAT take a document discount.
  Label24->SetVisible(!kind_->WithVat());
  DBEdit6->SetVisible(!kind_->WithVat());
  amounts.ShowDiscount(!kind_->WithVat());
  amounts.ShowVat(kind_->WithVat());
}

// The order file's own connection closes here; the business connection with the window.
void Tmove_order::WindowClosing() {
  MoveOrderOpen = false;
  for (ldb::TLDBQuery* query : {TBCust, Table3, Table4, q_master, list_cust, list_sale, Query_Search})
    query->Close();
  Database1->Close();
}

// ---- tool bar and modes ----

// Writing while an import is prepared; browsing after a cancel or a save.
void Tmove_order::SetToolbarState(ToolbarState state) {
  const bool browsing = state != ToolbarState::Writing;
  for (vcl::TControl* control :
       {static_cast<vcl::TControl*>(SpeedButton2), static_cast<vcl::TControl*>(SpeedButton5),
        static_cast<vcl::TControl*>(Button11), static_cast<vcl::TControl*>(DBNavigator1)})
    control->SetEnabled(browsing);
  SpeedButton6->SetEnabled(!browsing);
  Button88->SetEnabled(!browsing);
}

// The last order of the list is shown again, read anew even when it was
// shown already, so nothing typed for the dropped import stays on screen.
void Tmove_order::ShowLastStoredDocument() {
  q_master->Last();
  Data_MasterDataChange();
  DataSource4->SetEnabled(true);
}

// ---- the order list and the shown order ----

void Tmove_order::LoadOrderList() {
  trade::OpenLocalOrders(*q_master, OrderHead(), "inv_no");
  q_master->Last();
  Data_MasterDataChange();
}

void Tmove_order::Data_MasterDataChange() {
  if (state_.IsAdding()) {
    header_.inv_no = tempNo_;
    return;
  }
  ShowOrder(trade::FieldText(*q_master, "inv_no"));
}

void Tmove_order::ShowOrder(const std::string& number) {
  trade::OpenLocalOrder(*Table3, number);
  header_ = trade::ReadTradeHeader(*Table3);
  Table3->Close();
  shownOrderNo_ = header_.inv_no;
  trade::OpenLocalOrderLines(*Table4, number);

  trade::OpenPartyByCode(*TBCust, "Supply", header_.cust_no);
  TakeParty(*TBCust);
  TBCust->Close();
  ShowHeader();
  amounts.Show(header_.total, header_.discount, header_.tax, header_.sum_total);
  PrintDocNo = header_.inv_no;
}

void Tmove_order::ShowHeader() {
  DBEdit2->SetText(header_.inv_no);
  DBEdit1->SetText(header_.inv_date);
  const double discount = state_.IsBrowsing() ? header_.discount : header_.cust_disc;
  DBEdit6->SetText(text::FormatFloat("0.##", discount));
  ComboBox1->SetText(header_.cust_cre);
  ComboBox3->SetText(header_.sale_name);
  DBEdit4->SetText(header_.due_date);
  DBEdit3->SetText(header_.ref_order);
}
