#pragma once
// Handing the row a party register shows back to the document window that
// opened it as a pick list. Each runs in the register's close, whatever closed
// it, and copies the row (not the boxes: values typed but not saved are not
// handed back). Setting the window's boxes fires none of its handlers. A
// window that is not open receives nothing.

#include "platform/data/dataset.h"

namespace registers {

// A customer into the sales window, when CustomerPickCaller is the sales
// window and CustomerPickMode is Pick: party variables, the discount and its copy,
// the address and credit boxes, then the due date.
void HandBackCustomer(data::TDataSet& row);
// A supplier into the stock-in window, when SupplierPickMode is ForStockIn: party
// variables, the address and credit boxes, the discount box, then the due date.
void HandBackSupplier(data::TDataSet& row);
// A salesperson's code and name: into the stock-in window for StaffPickMode
// ForStockIn, into the sales window for ForSales.
void HandBackStaff(data::TDataSet& row);

}  // namespace registers
