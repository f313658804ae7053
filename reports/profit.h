#pragma once
// Tprofit: the money taken in over a period set against the money paid out:
// sales, rentals (charges and late fines) and purchases, and the difference
// sales + rentals - purchases. Four amounts, no list; every office.

#include "rental_print/reports/rental_report_form.h"
#include "reports/trade_report_form.h"

class Tprofit : public reports::TradeReportForm {
 public:
  explicit Tprofit(vcl::TComponent* owner);

  vcl::TLabel* Label7;   // purchases
  vcl::TLabel* Label12;  // rentals
  vcl::TLabel* Label6;   // sales
  vcl::TLabel* Label8;   // difference

  void RunQuery() override;
  void Picker1Click() { Picker1MonthEnd(); }

 protected:
  std::vector<std::string> Statement() override { return {}; }
  void FirstActivation() override;

 private:
  // Adds the columns of every row of the statement into the total; an
  // `officed` statement carries the office condition.
  void AddUp(const std::vector<std::string>& statement, const std::vector<std::string>& columns,
             MoneyTotal& total, bool officed);
};
