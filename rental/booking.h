#pragma once
// TBooking: the booking window (" ใบจอง"). A customer reserves items - a
// product and its lot - for a range of days at the booking price (BOOK for
// daily, BOOK2 for monthly prices, not multiplied by the days), on table
// `tmp_book`, numbered "BOKN" + VAT digit + six digits, with a booking slip
// TPrnTbook3. Before an item is booked the window looks for earlier
// bookings of the same product and lot whose range overlaps the new one; an
// overlap is a warning the user may override. Bookings reserve no stock.
//
// The lines also keep their start and end dates year-first (RD_BORROW,
// RD_LIMIT), which order as text; the check compares those, over the range
// the new line will be stored with, and an edit moves them with the dates.

#include <string>
#include <vector>

#include "rental/rental_offer_window.h"
#include "rental/rental_document_queries.h"

class TBooking : public TRentalOfferWindow {
 public:
  explicit TBooking(vcl::TComponent* owner);

  // The lot of the row clicked on the product page ("Lot No - S/N"); shown only.
  vcl::TLabel* Label61;
  vcl::TEdit* Edit61;

  // True when no booking line of the product and lot overlaps the period
  // held for the next line, ends included. Every booking counts, whatever
  // its customer, number or dates.
  bool IsBookingFree(const std::string& productCode, const std::string& lot);
  // Adds one booking line of the chosen product.
  void InsertBookingLine() { AddLine(); }
  // Prints the booking `number` on TPrnTbook3 (BookingNo, RentSlipColumnMode ProductCode).
  void PrintBookingSlip(const std::string& number);

  void DBGrid8CellClick();

 protected:
  std::string LinesTable() const override { return "tmp_book"; }
  std::string DocumentHead() const override { return "BOKN"; }
  std::string SecondHead() const override { return "BOKT"; }
  void AddChosenItem() override;
  bool PriceNewLine(LinePrice& linePrice) override;
  bool StoresYearFirstDates() const override { return true; }
  void RecomputeEditedLine(const EditValues& values) override;
  bool SavedUnitPrice(const EditValues& values, double& unitPrice) override;
  double SavedLineRent(double unitPrice, const EditValues& values) const override;
  void OpenList(ado::TADOQuery& list, bool byName) override { rental::OpenBookingList(list, byName); }
  void PrintDocument(const std::string& number) override { PrintBookingSlip(number); }
};
