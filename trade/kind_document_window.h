#pragma once
// TKindDocumentWindow: the sales window (Tmobile) and the purchase window
// (Tinstock), the trade windows whose document kind settles a number series
// (KindSeries), whose tool bar is the DocumentToolbar and into which the
// party registers write their pick (PartyPickTarget). Written here once:
// the controls both have under the same names - the tool bar's document and
// print buttons, the loading notice, the party register button, the grand
// total and line entry panels, the supervisor panel - their connection,
// document list, party and staff lists, their creation, the kind and number
// series their office settles, their first activation, whose steps each
// window fills in, their header save and document delete, and what guards a
// change to a saved line.

#include <functional>
#include <optional>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "registers/party_pick_target.h"
#include "trade/document_toolbar.h"
#include "trade/kind_series.h"
#include "trade/supervisor_panel.h"
#include "trade/trade_document_window.h"
#include "trade/trade_kind.h"

class TKindDocumentWindow : public TTradeDocumentWindow, public registers::PartyPickTarget {
 public:
  // --- tool bar (with the search, cancel and exit buttons and the navigator) ---
  vcl::TSpeedButton* SpeedButton1;   // new
  vcl::TSpeedButton* SpeedButton4;   // edit
  vcl::TSpeedButton* SpeedButton3;   // delete document
  vcl::TButton* Button88;            // save the header
  vcl::TSpeedButton* SpeedButton9;   // the kind's document
  vcl::TSpeedButton* SpeedButton10;  // its second printout, where it has one
  vcl::TSpeedButton* SpeedButton7;   // its third, where it has one
  vcl::TButton* Button22;            // refresh

  vcl::TPanel* Panel14;    // loading notice
  vcl::TButton* Button10;  // party register
  vcl::TPanel* Panel3;     // grand total
  vcl::TPanel* Panel8;     // line entry

  // --- edit permission ---
  trade::SupervisorPanel supervisor;

  // --- data ---
  ado::TADOConnection* Database1;
  ado::TADOQuery* q_master;   // the document list
  ado::TADOQuery* list_cust;  // parties
  ado::TADOQuery* list_sale;  // staff
  ado::TADOQuery* query_temp;  // the window's one-off statements

  // --- what the party register calls after writing its pick ---
  void UpdateDueDate() override { TTradeDocumentWindow::UpdateDueDate(); }

  // --- window state ---
  // The document kind the window works in (settled at the first activation).
  int Kind() const { return kind_->kind; }

 protected:
  // A window of the kind `kind` until its settings settle another, whose
  // parties are the rows of `partyTable` ("Customer", "Supply"); `openFlag`
  // says while it is open.
  TKindDocumentWindow(vcl::TComponent* owner, const trade::TradeKind& kind, bool& openFlag, const char* partyTable);

  // Placed at the desktop's corner with its pages hidden until activated,
  // its connection on the business database.
  void FormCreate() final;

  // The first activation, under the hourglass: the panels hidden, the header
  // locked, the kind and the language applied, the settings read
  // (ReadSettings), browsing; the window marked open, the header picture, the
  // document page with the kind's captions (ApplyKindCaptions) and the
  // opening tool bar (ShowOpenedToolbar); the party and staff lists, the
  // terms (ShowTermChoices), the documents (LoadDocuments); then the tool bar
  // and pages shown, edit and delete only with a document to act on, the
  // shown party's term, and the focus where the window wants it
  // (FocusAfterActivation).
  void ActivateFirstTime() final;
  virtual void ApplyLanguage() = 0;
  virtual void ReadSettings() = 0;
  virtual void ApplyKindCaptions() = 0;
  virtual void ShowOpenedToolbar() = 0;
  virtual void ShowTermChoices() = 0;
  virtual void LoadDocuments() = 0;
  virtual void FocusAfterActivation() {}
  // Settles the kind asked for (the window's tag) and its number series by
  // the office settings row `settings` (ReadSettings calls it); the kind
  // becomes the window's tag and the DocumentKind of the menu.
  void SettleKind(const data::TDataSet& settings);

  // The window is no longer open.
  void WindowClosing() override;

  // The header save. A new document (the state adding) first takes the first
  // running number of its series (SeriesHead) - without one nothing else
  // happens - and the time it is written at (inv_time); then `fill`
  // completes the header record, and the header is saved: new under the
  // series' next number, the number shown, or over the stored header
  // `storedNumber`. False, after saying why, when it was not saved.
  bool SaveHeaderRecord(const std::string& storedNumber, const std::function<void()>& fill);
  // The delete button over the shown document `number`, stored with lines
  // when `hasLines`: asked first whether to delete at all; a document with
  // lines is refused, one without is asked once more and then deleted with
  // only its series' counter rewound to the last number the series keeps,
  // and the list's last document shown. Back to browsing whatever was
  // answered (OfferOnlyStoredDocuments).
  void DeleteShownDocument(const std::string& number, bool hasLines);
  // Edit, delete, the printouts and the line buttons are on only while the
  // document list holds a stored document: at opening, after a new document
  // is given up, after a delete and at "Refresh". With one, the printouts stay as the tool
  // bar state set them for the kind.
  void OfferOnlyStoredDocuments();
  // "Refresh" (only while browsing): the kind's documents are read again
  // and the last one shown, with the buttons for what the list now holds
  // (another station may have emptied or filled it).
  void Button22Click() { BrowseLastStoredDocument(); }
  // The last stored document shown with the browsing tool bar, as far as
  // the list holds one (OfferOnlyStoredDocuments).
  void BrowseLastStoredDocument();
  // Lines belong to a stored document: the line buttons add, change and
  // delete lines only while one is shown.
  void OfferLinesOf(bool storedDocumentShown);
  // Whether a saved line of the shown document, one of `lines`, may be
  // changed or deleted now: only with the right to change saved lines -
  // without it the supervisor panel opens to grant it - and only with a line
  // to act on, else `noLineThai` (in English `noLineEnglish`) is said.
  bool MayChangeSavedLine(const data::TDataSet& lines, const char* noLineThai, const char* noLineEnglish);
  // The head of the number series of the window's kind.
  std::string SeriesHead() const { return series_.Head(); }

  const trade::TradeKind* kind_;
  // The kind settled at activation and its number series.
  trade::KindSeries series_;
  // The tool bar's states.
  std::optional<trade::DocumentToolbar> toolbar_;

 private:
  bool& openFlag_;
  const char* partyTable_;
};
