#pragma once
// TTmp_Rent: the rental quotation window (" ใบเสนอราคา เช่า / ยืม"). Offers a
// customer items for rent or loan at their tier prices, with periods,
// deposits and VAT, on table `tmp_rent`, numbered "TRNN" + VAT digit + six
// digits, and prints the quotation slip TPrnTrent3. A quotation stays a
// quotation: it reserves no stock and is never turned into a rental.

#include <string>
#include <vector>

#include "rental/rental_offer_window.h"
#include "rental/rental_document_queries.h"

class TTmp_Rent : public TRentalOfferWindow {
 public:
  explicit TTmp_Rent(vcl::TComponent* owner);

  // Adds one quotation line of the chosen product.
  void SaveQuoteLine() { AddLine(); }
  // Prints the quotation `number` on TPrnTrent3 (QuotationNo, RentSlipColumnMode ProductCode).
  void PrintQuotation(const std::string& number);

 protected:
  std::string LinesTable() const override { return "tmp_rent"; }
  std::string DocumentHead() const override { return "TRNN"; }
  std::string SecondHead() const override { return "TRNT"; }
  void AddChosenItem() override;
  bool PriceNewLine(LinePrice& linePrice) override;
  void RecomputeEditedLine(const EditValues& values) override;
  bool SavedUnitPrice(const EditValues& values, double& unitPrice) override;
  double SavedLineRent(double unitPrice, const EditValues& values) const override;
  double SavedDepositPerUnit(double depositField, double storedDeposit) const override;
  void OpenList(ado::TADOQuery& list, bool byName) override { rental::OpenQuotationList(list, byName); }
  void PrintDocument(const std::string& number) override { PrintQuotation(number); }

 private:
  // Whether the customer was quoted the product before, in any quotation.
  bool CustomerQuotedBefore();
  // The tier price of the line being edited, for its price mode and quantity.
  bool EditedTierPrice(const EditValues& values, double& unitPrice);
};
