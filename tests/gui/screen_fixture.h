#pragma once
// The fixture of the front-end tests: a headless application driven by the
// test driver (scripted dialogs and modal windows), shown on Qt's offscreen
// platform by the renderer, with the user's input routed as on the desktop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "gui/input_router.h"
#include "gui/renderer.h"
#include "platform/vcl/driver.h"
#include "sample_forms.h"

namespace gui::testing {

// The process's QApplication on the offscreen platform (made on first use).
void EnsureQtApplication();

// Makes sure of the QApplication before the members declared after it.
struct QtApplicationReady {
  QtApplicationReady() { EnsureQtApplication(); }
};

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();
  ~ScreenTest() override;

  // The widget that shows the component, as the widget class expected.
  template <class Widget>
  Widget* WidgetOf(const vcl::TComponent& component) const {
    const ControlView* view = renderer.ViewOf(component);
    return view != nullptr ? dynamic_cast<Widget*>(view->Widget()) : nullptr;
  }
  // Lets the event loop run what is waiting (deferred reads, deletions).
  static void Settle();
  // Key presses that type the text into the widget, one per character (as
  // a Thai keyboard sends them).
  static void TypeKeys(QWidget* widget, const QString& text);

  QtApplicationReady qt;
  vcl::TestDriver driver;
  Renderer renderer;
  InputRouter router{renderer};
};

}  // namespace gui::testing
