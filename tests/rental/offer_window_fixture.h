#pragma once
// The quotation and booking windows at the counter of the rental fixture:
// the same database, goods and customer, with the tent's booking prices set
// (50 a day, 1000 a month), a second customer, and the preview and printer
// recorded.

#include <memory>
#include <string>

#include "rental/rental_offer_window.h"
#include "tests/rental/rent_window_fixture.h"

namespace rental_test {

// Customer "C002", grade "B".
inline constexpr char kOtherCustomer[] = "C002";

class OfferWindowTest : public RentWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <class Window>
  Window& Open() {
    return driver.Open<Window>();
  }
  // Types the customer code and Enter.
  void LoadCustomer(TRentalOfferWindow& window, const std::string& code = kCustomer);
  // The period panel: units, first and last day (Buddhist-era text), price
  // mode, closed with "กลับ".
  void ChoosePeriod(TRentalOfferWindow& window, int units, const std::string& start, const std::string& end,
                    int priceMode = 0);
  // The product search page: the row of the product and lot highlighted,
  // then "use this item".
  void ChooseItem(TRentalOfferWindow& window, const std::string& code, const std::string& lot);
  // Logs in through the window's panel with the administrator.
  void LogIn(TRentalOfferWindow& window, const std::string& user = "admin", const std::string& password = "5807");

  std::shared_ptr<RecordingOutput> output;
  std::unique_ptr<report::ScopedReportOutput> installedOutput;
};

}  // namespace rental_test
