#pragma once
// TMAIN: the main window, the multiple-document frame of the whole system.
// Its creation handler is the start-up configuration, its close handler the
// exit; apart from that each item of its menu opens one feature window, after
// setting the mode that the window reads. The login decides which items a
// user may click (password_advance.h); the form hides some items for good.

#include <optional>
#include <string>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/ado/write_guard.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus.h"
#include "shell/station_lock.h"

class TMAIN : public vcl::TForm {
 public:
  explicit TMAIN(vcl::TComponent* owner);

  vcl::TMainMenu* MainMenu1;

  vcl::TMenuItem* mmbar_start;
  vcl::TMenuItem* mmlogin1;
  vcl::TMenuItem* mmCheck_Head;
  vcl::TMenuItem* mmchoose_database;
  vcl::TMenuItem* mmcut;
  vcl::TMenuItem* mmlabel_video;
  vcl::TMenuItem* N37;
  vcl::TMenuItem* CannotReadTHAI1;
  vcl::TMenuItem* Backup1;
  vcl::TMenuItem* EXIT1;

  vcl::TMenuItem* mmbar_search;
  vcl::TMenuItem* mmsearch;

  vcl::TMenuItem* mmbar_goods_in;
  vcl::TMenuItem* mminstock;
  vcl::TMenuItem* mmin_from_order;
  vcl::TMenuItem* mmorder;

  vcl::TMenuItem* mmbar_rent;
  vcl::TMenuItem* mmrent;
  vcl::TMenuItem* mmrent_config;
  vcl::TMenuItem* mminsert_rent;
  vcl::TMenuItem* mmbooking;
  vcl::TMenuItem* mmtmp_rent;
  vcl::TMenuItem* mmcontract_rent;
  vcl::TMenuItem* mmpaid_from_credit;
  vcl::TMenuItem* mmunpaid_from_credit;

  vcl::TMenuItem* mmbar_sell;
  vcl::TMenuItem* mmoutstock;
  vcl::TMenuItem* mmcredit_note;
  vcl::TMenuItem* mmquotation;
  vcl::TMenuItem* mmlabel_debts;
  vcl::TMenuItem* mmpbill;
  vcl::TMenuItem* mmrbill;

  vcl::TMenuItem* mmbar_reference;
  vcl::TMenuItem* mmref_product;
  vcl::TMenuItem* N40;
  vcl::TMenuItem* LOT1;
  vcl::TMenuItem* LOT2;
  vcl::TMenuItem* mmref_brand;
  vcl::TMenuItem* mmref_customer;
  vcl::TMenuItem* mmref_grade;
  vcl::TMenuItem* mmref_supply;
  vcl::TMenuItem* mmref_sale;
  vcl::TMenuItem* mmimport;
  vcl::TMenuItem* mmref_scale;
  vcl::TMenuItem* mmref_scale_mix;
  vcl::TMenuItem* mmref_short;
  vcl::TMenuItem* mmref_print_rent;
  vcl::TMenuItem* mmref_print;
  vcl::TMenuItem* mmref_sys;
  vcl::TMenuItem* N18;
  vcl::TMenuItem* mmref_office;

  vcl::TMenuItem* mmbar_reference_reports;
  vcl::TMenuItem* mmrep_product;
  vcl::TMenuItem* N25;
  vcl::TMenuItem* N52;
  vcl::TMenuItem* LotNOSN1;
  vcl::TMenuItem* N38;
  vcl::TMenuItem* N39;
  vcl::TMenuItem* N9;
  vcl::TMenuItem* N10;
  vcl::TMenuItem* N41;
  vcl::TMenuItem* mmrep_cust;
  vcl::TMenuItem* mmrep_supply;
  vcl::TMenuItem* mmrep_sale_person;
  vcl::TMenuItem* N20;
  vcl::TMenuItem* mmsalecom;

  vcl::TMenuItem* mmbar_rental_reports;
  vcl::TMenuItem* mmrep_rent_cust;
  vcl::TMenuItem* mmrep_rent_all;
  vcl::TMenuItem* mmrep_pay;
  vcl::TMenuItem* mmrep_rent_income;
  vcl::TMenuItem* mmrep_earn;
  vcl::TMenuItem* mmrep_contract;
  vcl::TMenuItem* mmrep_booking;
  vcl::TMenuItem* mmrep_rent_rent;
  vcl::TMenuItem* mmrep_rent_live;
  vcl::TMenuItem* mmrep_rent_return;
  vcl::TMenuItem* mmrep_rent_return_after;
  vcl::TMenuItem* mmrep_rent_pop;
  vcl::TMenuItem* mmrep_rent_after_not_return;
  vcl::TMenuItem* N70;
  vcl::TMenuItem* N71;
  vcl::TMenuItem* mmrep_debit_note_rent;

  vcl::TMenuItem* N17;

  vcl::TMenuItem* mmbar_trade_reports;
  vcl::TMenuItem* mmrep_buy;
  vcl::TMenuItem* N29;
  vcl::TMenuItem* N32;
  vcl::TMenuItem* mmrep_sale;
  vcl::TMenuItem* N33;
  vcl::TMenuItem* N34;
  vcl::TMenuItem* N55;
  vcl::TMenuItem* N35;

  vcl::TMenuItem* mmbar_analysis;
  vcl::TMenuItem* mmana_in_out;
  vcl::TMenuItem* mmrep_stockcard;
  vcl::TMenuItem* mmrep_profit;
  vcl::TMenuItem* mmrep_ana_name;
  vcl::TMenuItem* mmrep_ana_cust;
  vcl::TMenuItem* mmrep_ana_group;

  vcl::TMenuItem* mmbar_tools;
  vcl::TMenuItem* mmprint_barcode;
  vcl::TMenuItem* mmprint_cheque;

  vcl::TMenuItem* mmexport;
  vcl::TMenuItem* mmsend_report;
  vcl::TMenuItem* mmexporttocsv;
  vcl::TMenuItem* mmview_report;
  vcl::TMenuItem* mmsetup_host;

  vcl::TMenuItem* mmbar_help;
  vcl::TMenuItem* N53;
  vcl::TMenuItem* N15;
  vcl::TMenuItem* mmlabel_papers;
  vcl::TMenuItem* N881161;
  vcl::TMenuItem* N881131;
  vcl::TMenuItem* N88553A41;
  vcl::TMenuItem* KELDASOFT1;

  // The toolbar: hidden by the start-up and never shown again.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* sbtnLogin;
  vcl::TSpeedButton* sbtnFind;
  vcl::TSpeedButton* sbtnInstock;
  vcl::TSpeedButton* sbtnOutstock;
  vcl::TSpeedButton* sbtnRef;
  vcl::TSpeedButton* SpeedButton9;
  vcl::TSpeedButton* sbtnRent;

  // Hidden and disabled: the settings files are read through it.
  vcl::TMemo* Memo1;

  // The control database, read once at start-up.
  ldb::TLDBDatabase* LDBDatabase1;
  ldb::TLDBQuery* LDBQuery1;
  // The business database, connected while the office settings are read.
  ado::TADOConnection* Database1;
  ado::TADOQuery* Query_Of;

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  // Whether the start-up ran to its end: the office settings read.
  bool StartedUp() const { return startedUp_; }
  void EXIT1Click();
  void mmlogin1Click();
  void CannotReadTHAI1Click();

  // Disables every feature item; the items that need no login stay enabled.
  void DisableMainMenu();
  void WarnSalesWindowOpen();

 private:
  // Builds the menu tree and wires every item to its handler.
  void CreateMenu();
  void CreateToolbar();
  void ConnectMenuHandlers();

  // Start-up steps (main_startup.cpp).
  std::string LoadSettingsFile(const std::string& path);
  void ReadBusinessConnectionString();
  // False when the office settings could not be read; the program then ends.
  bool ReadOfficeSettings();
  // Holds the data folder's station lock for the program's whole run; raises
  // with the message to show while the shop's data is being moved.
  void TakeStationLock();

  // Creates a feature window by its class and shows it; tells the user when
  // the window is not part of the program yet.
  void OpenWindow(const std::string& className);
  // Brings an open window back to its normal size.
  void RestoreWindow(const std::string& className);

  bool startedUp_ = false;
  std::optional<shell::StationLock> stationLock_;
  // Checks every save of the business database against the database kind
  // the program started on (kind_check.h).
  std::optional<ado::WriteGuard> writeGuard_;
};

// The main window of the running program (nullptr before it exists).
TMAIN* MainWindow();
