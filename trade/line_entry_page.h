#pragma once
// LineEntryPage: what the line-entry panels of the sales and the purchase
// window do alike, over the controls each window's form description places.
//
// The panel (Panel8) opens over the document page with the tool bar's
// document buttons disabled, and closes giving them back. Inside it:
//   - the lot list (DBGrid6, over the product list): "เปิด Lot-S/N"
//     (Button23) opens it with the product's lots and serial numbers and
//     closes it again; a picked lot goes into the lot field (DBEdit17);
//   - the earlier prices (Panel18, in place of the entry buttons Panel9):
//     "ราคาเดิม" (Button12) lists what the party paid for the product before,
//     "ใช้ราคานี้" (Button14) takes one as the unit price (Edit10), "ยกเลิก"
//     goes back;
//   - the saved notice (Panel19), which the timer (Timer1) hides again,
//     clearing the product search field (MaskEdit1) for the next line.
// The lot list and the earlier prices are the page's own queries, on the
// window's connection.

#include <functional>
#include <string>
#include <vector>

#include "common/document_state.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/lists.h"
#include "platform/vcl/timer.h"

namespace trade {

class LineEntryPage {
 public:
  struct Controls {
    vcl::TPanel* Panel8 = nullptr;  // the panel
    vcl::TPanel* Panel2 = nullptr;  // the window's tool bar
    // The tool bar's document buttons, disabled while the panel is open.
    std::vector<vcl::TControl*> documentButtons;
    vcl::TRadioGroup* RadioGroup1 = nullptr;  // what the product search is by
    vcl::TMaskEdit* MaskEdit1 = nullptr;      // product search
    vcl::TDBEdit* DBEdit17 = nullptr;         // lot
    vcl::TEdit* Edit10 = nullptr;             // unit price
    vcl::TPanel* Panel9 = nullptr;            // the entry buttons
    vcl::TButton* Button1 = nullptr;          // end / cancel
    vcl::TButton* Button2 = nullptr;          // confirm the line
    vcl::TButton* Button12 = nullptr;         // earlier prices
    vcl::TButton* Button23 = nullptr;         // lot list
    vcl::TDBGrid* DBGrid6 = nullptr;
    vcl::TPanel* Panel18 = nullptr;  // earlier prices
    vcl::TDBGrid* DBGrid5 = nullptr;
    vcl::TButton* Button14 = nullptr;  // take the price
    vcl::TButton* Button13 = nullptr;  // back without one
    vcl::TPanel* Panel19 = nullptr;    // saved notice
    vcl::TTimer* Timer1 = nullptr;
  };

  // The controls of a window whose form description gives them these names.
  template <class Window>
  static Controls ControlsOf(Window& window) {
    return {.Panel8 = window.Panel8,
            .Panel2 = window.Panel2,
            .documentButtons = {window.SpeedButton5, window.SpeedButton1, window.SpeedButton3, window.SpeedButton4,
                                window.SpeedButton2},
            .RadioGroup1 = window.RadioGroup1,
            .MaskEdit1 = window.MaskEdit1,
            .DBEdit17 = window.DBEdit17,
            .Edit10 = window.Edit10,
            .Panel9 = window.Panel9,
            .Button1 = window.Button1,
            .Button2 = window.Button2,
            .Button12 = window.Button12,
            .Button23 = window.Button23,
            .DBGrid6 = window.DBGrid6,
            .Panel18 = window.Panel18,
            .DBGrid5 = window.DBGrid5,
            .Button14 = window.Button14,
            .Button13 = window.Button13,
            .Panel19 = window.Panel19,
            .Timer1 = window.Timer1};
  }

  // The page over `controls` of `form`, its queries on `connection`.
  LineEntryPage(Controls controls, vcl::TForm& form, ado::TADOConnection* connection);

  // The English captions of the page's buttons, product search and earlier prices.
  void ApplyEnglishCaptions() const;

  // Opens the panel for a line, the product search by code, without the lot
  // list or the earlier prices.
  void Open() const;
  // Closes the panel and gives the tool bar back.
  void Close() const;
  // The mode of the line entry once a line of `mode` is saved: with the
  // auto pilot on ("1") a new line goes on to the next one (`startNext`);
  // otherwise the entry ends. An auto pilot setting that is neither "0" nor
  // "1" leaves the mode as it was.
  static EntryMode AfterLineSaved(EntryMode mode, const std::function<void()>& startNext);

  // Whether a product is typed in the search field to confirm a line with;
  // else "ยังไม่ได้ใส่รายการสิยค้า...." is said (in English with `english`).
  bool ProductTyped(bool english) const;

  // Opens the lot list of `productNo` on `shownLot` (empty: the first one), or closes it.
  void ToggleLots(const std::string& productNo, const std::string& shownLot, bool english) const;
  // The lot picked in the list into the lot field; the list closes.
  void TakePickedLot(const std::string& closedCaption) const;
  static std::string ClosedLotsCaption(bool english) { return english ? "Open Lot-S/N" : "เปิด Lot-S/N"; }

  // The earlier unit prices of `productNo` in `lineTable` for `partyNo`.
  void OpenEarlierPrices(const std::string& lineTable, const std::string& productNo, const std::string& partyNo) const;
  // The chosen earlier price as the unit price.
  void TakeEarlierPrice() const;
  void CloseEarlierPrices() const;

  // "บันทึกข้อมูลเสร็จแล้ว..." until the timer ticks.
  void ShowSaved() const;
  // The timer's tick: the notice goes and the product search field is cleared.
  void HideSaved() const;

  // The lot list (`attrib`) and the earlier prices (`unit_price`) shown.
  ado::TADOQuery& Lots() const { return *lots_; }
  ado::TADOQuery& EarlierPrices() const { return *earlierPrices_; }

 private:
  Controls c_;
  ado::TADOQuery* lots_;
  ado::TADOQuery* earlierPrices_;
};

}  // namespace trade
