#pragma once
// Views of the controls that show a caption: labels, data texts, panels and
// group boxes.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <functional>
#include <string>

#include "gui/control_view.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/label.h"

namespace gui {

class LabelView : public ControlView {
 public:
  explicit LabelView(vcl::TLabel& label);
  explicit LabelView(vcl::TDBText& text);
  void Sync(std::string_view property) override;
  bool ForwardsMouseClicks() const override { return true; }

 protected:
  int FullTextHeight() const override { return FullLineHeight(*label_); }

 private:
  LabelView(vcl::TControl& control, std::function<std::string()> caption, vcl::TLabel* label);

  QLabel* label_;
  std::function<std::string()> caption_;
  vcl::TLabel* tlabel_;  // nullptr for a data text
};

// A raised panel with its caption drawn in it (panels serve as displays).
class PanelWidget : public QFrame {
 public:
  PanelWidget();
  void SetCaption(const QString& caption, Qt::Alignment alignment);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignCenter;
};

class PanelView : public ControlView {
 public:
  explicit PanelView(vcl::TPanel& panel);
  void Sync(std::string_view property) override;
  bool ForwardsMouseClicks() const override { return true; }

 protected:
  // A panel is opaque in whatever colour it has.
  void ApplyColor() override;
  int FullTextHeight() const override;

 private:
  vcl::TPanel& panel_;
  PanelWidget* widget_;
};

class GroupBoxView : public ControlView {
 public:
  explicit GroupBoxView(vcl::TGroupBox& groupBox);
  void Sync(std::string_view property) override;
  bool ForwardsMouseClicks() const override { return true; }

 private:
  vcl::TGroupBox& groupBox_;
  QGroupBox* widget_;
};

// A control kind without a view of its own: an empty area that still holds
// the views of its children.
class PlainView : public ControlView {
 public:
  explicit PlainView(vcl::TControl& control) : ControlView(control, new QWidget) {}
  bool ForwardsMouseClicks() const override { return true; }
};

}  // namespace gui
