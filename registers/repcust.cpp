/*
 * Sets up the shared party list window for the customer table and adds a read-only memo for the
 * current row's note. The constructor hands the base a description holding captions, the CSV name
 * and the field list, then creates Memo1. ShowRow, overridden here, copies cust_favorite from the
 * base's Query1 into that memo.
 */
#include "registers/repcust.h"

#include "platform/data/field.h"

// The base is complete before Memo1 exists. A virtual call made inside the base constructor would
// not reach this class's ShowRow, so it cannot meet the unset pointer there. The designated
// initializers must stay in the order in which the description struct declares its members.
Trepcust::Trepcust(vcl::TComponent* owner)
    : registers::TPartyListWindow(owner, {.caption = " ทะเบียนลูกค้า",
                                          .table = "customer",
                                          .reportTitle = "ทะเบียนลูกค้า",
                                          .codeCaption = "รหัสลูกค้า",
                                          .nameCaption = "ชื่อลูกค้า",
                                          .csvFile = "รายการทะเบียนลูกค้า.csv",
                                          .fields = {{"CUST_NO", data::ftString, 10},
                                                     {"CUST_NAME", data::ftString, 100},
                                                     {"CUST_CARD", data::ftString, 13},
                                                     {"CUST_BIRTH", data::ftString, 10},
                                                     {"CUST_ADD1", data::ftString, 80},
                                                     {"CUST_ADD2", data::ftString, 80},
                                                     {"CUST_ADD3", data::ftString, 80},
                                                     {"CUST_ADD4", data::ftString, 80},
                                                     {"CUST_ADD5", data::ftString, 1},
                                                     {"CUST_ZIP", data::ftString, 5},
                                                     {"CUST_TEL", data::ftString, 25},
                                                     {"CUST_FAX", data::ftString, 25},
                                                     {"cust_email", data::ftString, 100},
                                                     {"cust_favorite", data::ftMemo},
                                                     {"CUST_GROUP", data::ftString, 1},
                                                     {"CUST_CRE", data::ftString, 6},
                                                     {"CUST_DISC", data::ftFloat}},
                                          .gridColumns = 12}) {
  // The note has its own control because cust_favorite is the fourteenth field listed, past the 12
  // given as gridColumns.
  Memo1 = Create<vcl::TMemo>(this, "Memo1");
  Memo1->SetBounds(8, 468, 764, 84);
  Memo1->SetReadOnly(true);
}

// The field is looked up by name, so this name and the entry in the field list have to change
// together.
void Trepcust::ShowRow() { Memo1->SetText(Query1->FieldByName("cust_favorite")->AsString()); }
