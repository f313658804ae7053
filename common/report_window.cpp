/*
 * Builds the frame of a report window and runs its report. A derived window supplies the statement
 * and the totals hooks, while OpenAndAddUp fixes their order: open, clear, add each row, show.
 */
#include "common/report_window.h"

#include "common/thai_date.h"

ReportWindow::ReportWindow(vcl::TComponent* owner, const char* caption, int width, int height)
    : vcl::TForm(owner) {
  SetCaption(caption);
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(width);
  SetClientHeight(height);

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Query1);
}

void ReportWindow::OpenAndAddUp(const std::function<void()>& bindParameters) {
  Query1->Close();
  Query1->SQL().Clear();
  for (const std::string& piece : Statement()) Query1->SQL().Add(piece);
  // The statement text must be complete by now, since the callback addresses the parameters it
  // names.
  bindParameters();
  Query1->Open();
  ClearTotals();
  Query1->DisableControls();
  for (Query1->First(); !Query1->Eof(); Query1->Next()) AddRowToTotals();
  Query1->First();
  Query1->EnableControls();
  ShowTotals();
}

std::string ReportWindow::Text(const std::string& field) const { return Query1->FieldByName(field)->AsString(); }

double ReportWindow::Number(const std::string& field) const {
  const data::TField* value = Query1->FieldByName(field);
  return value->IsNull() ? 0.0 : value->AsFloat();
}

std::string DateKey(data::TDateTime date) {
  const std::string text = DateToThaiText(date);
  // The text "05/03/2567" gives "25670305", so comparing two keys as text compares their dates.
  return text.substr(6, 4) + text.substr(3, 2) + text.substr(0, 2);
}
