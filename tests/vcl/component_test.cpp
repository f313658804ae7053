// Ownership and names.

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/errors.h"

namespace vcl::example {
namespace {

class ComponentTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the driver is there when the forms are registered
  // through the global Application.
  ComponentTest() {
    RegisterExampleForms();
    form = driver.App().CreateForm<TLogin>();
  }

  TestDriver driver;
  TLogin* form = nullptr;
};

TEST_F(ComponentTest, ComponentsAreFoundByNameWithoutRegardToCase) {
  EXPECT_EQ(form->FindComponent("edit1"), form->Edit1);
  EXPECT_EQ(form->Find<TEdit>("EDIT2"), form->Edit2);
  EXPECT_EQ(form->Find<TButton>("Edit2"), nullptr);  // wrong class
  EXPECT_EQ(form->FindComponent("Edit3"), nullptr);
}

TEST_F(ComponentTest, ADuplicateNameIsRefused) {
  // The clash counts across the whole window and ignores case: "EDIT1" collides with Edit1.
  EXPECT_THROW(form->Create<TEdit>(form->Panel1, "EDIT1"), EComponentError);
  EXPECT_THROW(form->Edit2->SetName("edit1"), EComponentError);
  EXPECT_EQ(form->Edit2->Name(), "Edit2");
  EXPECT_NO_THROW(form->Create<TLabel>(""));  // unnamed components may repeat
  EXPECT_NO_THROW(form->Create<TLabel>(""));
}

TEST_F(ComponentTest, AWindowFreesWhatItOwnsControlsFirstThenOwnedObjects) {
  // Both destructors below write into this vector, so it has to outlive the Release call.
  std::vector<std::string> freed;
  struct Tracked {
    std::vector<std::string>& log;
    ~Tracked() { log.push_back("object"); }
  };
  struct TrackedLabel : TLabel {
    using TLabel::TLabel;
    std::vector<std::string>* log = nullptr;
    ~TrackedLabel() override { log->push_back("label"); }
  };
  form->Own<Tracked>(freed);
  // The inherited constructors leave log null and the destructor uses it unchecked, so it must be
  // set before the form is released.
  form->Create<TrackedLabel>(form->Panel1, "Label9")->log = &freed;
  form->Release();
  EXPECT_EQ(freed, (std::vector<std::string>{"label", "object"}));
  // Asked of the application, since the form's own objects are gone by now.
  EXPECT_EQ(driver.App().FindForm<TLogin>(), nullptr);
}

TEST_F(ComponentTest, ControlsKnowTheirParentAndForm) {
  EXPECT_EQ(form->Edit1->Parent(), form->Panel1);
  EXPECT_EQ(form->Edit1->ParentForm(), form);
  EXPECT_EQ(form->Panel1->Controls().front(), form->Label1);
  EXPECT_EQ(form->Edit1->TabOrder(), 0);  // labels take no part in the tab order
  // Tab order follows creation order in TLogin: Edit1 is 0, Edit2 is 1, Button1 is 2, Button2 is
  // 3.
  EXPECT_EQ(form->Button2->TabOrder(), 3);
}

}  // namespace
}  // namespace vcl::example
