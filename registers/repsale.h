#pragma once
// TrepSale: the staff list, a report of every salesperson ordered by name:
// running number, code, name, telephone and commission rate. Opening the
// window lays the list out and shows its preview at once; the window is
// never shown itself and frees itself when the preview closes.

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/report/band.h"
#include "platform/report/quick_rep.h"
#include "platform/vcl/form.h"

class TrepSale : public vcl::TForm {
 public:
  explicit TrepSale(vcl::TComponent* owner);

  report::TQuickRep* QuickRep1;
  report::TQRBand* PageHeaderBand1;
  report::TQRBand* ColumnHeaderBand1;
  report::TQRBand* DetailBand1;
  report::TQRBand* PageFooterBand1;
  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;

  void FormCreate();
  void QuickRep1BeforePrint();
  void QuickRep1AfterPreview();
};
