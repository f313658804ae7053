// The creation, the kind settled, the first activation, the header save, the
// document delete, the buttons offered with a stored document and the guard
// on a change to a saved line of the sales and the purchase window.

#include "trade/kind_document_window.h"

#include <string>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "trade/document_queries.h"

// Keeps a document window tied to one kind and its number series. The kind given here serves until
// SettleKind puts the one settled by series_ in its place; header deletes, numbering and captions
// then follow it. openFlag_ refers to the caller's flag, which is set on first activation and
// cleared on closing, so it must outlive the window. SaveHeaderRecord and DeleteShownDocument both
// work through the numbering of series_, and the buttons offered depend on whether q_master holds
// a document.
TKindDocumentWindow::TKindDocumentWindow(vcl::TComponent* owner, const trade::TradeKind& kind, bool& openFlag,
                                         const char* partyTable)
    : TTradeDocumentWindow(owner), kind_(&kind), openFlag_(openFlag), partyTable_(partyTable) {}

void TKindDocumentWindow::FormCreate() {
  PlaceForActivation();
  Database1->SetConnectionString(BusinessConnectionString);
}

void TKindDocumentWindow::SettleKind(const data::TDataSet& settings) {
  series_.Settle(settings, Tag(), *Database1, ::DatabaseKind);
  kind_ = &series_.Kind();
  // The settled kind may differ from the tag passed in, so the tag and the global DocumentKind are
  // both brought into line with it.
  SetTag(kind_->kind);
  DocumentKind = kind_->kind;
}

void TKindDocumentWindow::ActivateFirstTime() {
  vcl::Application->SetCursor(vcl::crHourGlass);
  supervisor.Panel17->Hide();
  Panel8->Hide();
  LockHeaderFields();
  // SettleKind starts from the tag, so the tag must hold the requested kind before the kind is
  // settled.
  SetTag(DocumentKind);
  ApplyLanguage();
  Label29->SetCaption("สนง. " + OfficeNo);
  ReadSettings();
  state_.Browse();
  openFlag_ = true;
  LoadHeaderPicture();
  PageControl1->SetActivePage(TabSheet1);
  ApplyKindCaptions();
  ShowOpenedToolbar();
  Panel8->Hide();
  Panel3->Show();
  ComboBox1->SetText("    ");
  DBGrid2->SetReadOnly(true);

  OpenHeaderLists(*list_cust, partyTable_, *list_sale, false);
  ShowTermChoices();
  LoadDocuments();

  Panel2->Show();
  OfferOnlyStoredDocuments();
  // Comes after the term choices and documents are loaded, so the box shows the header's own term
  // in place of the blanks set earlier.
  ComboBox1->SetText(header_.cust_cre);
  PageControl1->Show();
  Panel14->Hide();
  FocusAfterActivation();
  vcl::Application->SetCursor(vcl::crDefault);
}

void TKindDocumentWindow::WindowClosing() { openFlag_ = false; }

void TKindDocumentWindow::DeleteShownDocument(const std::string& number, bool hasLines) {
  if (!vcl::Confirm(
          "การลบ จะลบใบสำคัญออกจากระบบ อาจทำให้เลขใบสำคัญกระโดดไม่ต่อเนื่องได้... ยืนยันการลบหรือไม่ ? "))
    return;
  // Lines must be deleted before their header, so a document that still has some gets only a
  // message. Without lines a second confirmation is needed.
  if (hasLines) {
    vcl::ShowMessage("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน...");
  } else if (!q_master->IsEmpty() && vcl::Confirm("ยืนยันการลบใบสำคัญ .. ")) {
    trade::DeleteDocumentHeader(*query_temp, kind_->headerTable, number);
    // Only this series' counter follows the delete; the others stay as they are.
    vcl::Application->SetCursor(vcl::crHourGlass);
    // The header is already deleted at this point, so an exception from the counter ends in a
    // message and the window still moves on to the last stored document.
    try {
      series_.Numbering().RewindCounter(SeriesHead());
    } catch (const std::exception&) {
      vcl::ShowMessage("ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ...");
    }
    vcl::Application->SetCursor(vcl::crDefault);
    ShowLastStoredDocument();
  }
  state_.SetToolbar(ToolbarState::Browsing);
  OfferOnlyStoredDocuments();
}

void TKindDocumentWindow::BrowseLastStoredDocument() {
  ShowLastStoredDocument();
  state_.SetToolbar(ToolbarState::Browsing);
  OfferOnlyStoredDocuments();
}

bool TKindDocumentWindow::MayChangeSavedLine(const data::TDataSet& lines, const char* noLineThai,
                                             const char* noLineEnglish) {
  // Without the edit right the supervisor panel opens and the answer is no. The caller gives up
  // its action, so the user has to start it again once the right is given.
  if (!*supervisor.right) {
    supervisor.Open();
    return false;
  }
  if (lines.IsEmpty()) {
    vcl::ShowMessage(Message(noLineThai, noLineEnglish));
    return false;
  }
  return true;
}

void TKindDocumentWindow::OfferOnlyStoredDocuments() {
  const bool stored = !q_master->IsEmpty();
  EnableAll({SpeedButton4, SpeedButton3}, stored);
  // These buttons are only switched off here; when a document exists their state is left as it
  // was.
  if (!stored) EnableAll({SpeedButton9, SpeedButton10, SpeedButton7}, false);
  OfferLinesOf(stored);
}

void TKindDocumentWindow::OfferLinesOf(bool storedDocumentShown) {
  EnableAll({BitBtn1, BitBtn2, BitBtn3}, storedDocumentShown);
}

bool TKindDocumentWindow::SaveHeaderRecord(const std::string& storedNumber, const std::function<void()>& fill) {
  trade::TradeNumbering& numbering = series_.Numbering();
  const bool adding = state_.IsAdding();
  std::string firstRunning;
  if (adding) {
    const std::optional<std::string> asked = FirstRunningOf(numbering, SeriesHead());
    // Without a first running number the save ends before header_ has been touched.
    if (!asked) return false;
    firstRunning = *asked;
    // Must be set before fill, which copies this time into documentTime_ for a new document; the
    // lines are later stamped with the same time.
    header_.inv_time = PadTimeText(CurrentTimeText());
  }
  fill();
  return adding ? SaveNewHeader(numbering, SeriesHead(), firstRunning) : SaveChangedHeader(numbering, storedNumber);
}
