#pragma once
// TLabel: a caption on a form (often a formatted number or a notice).

#include "platform/vcl/control.h"

namespace vcl {

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 32, 13); }
  std::string ClassName() const override { return "TLabel"; }

  using TControl::Caption;
  using TControl::SetCaption;
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment) { Update(alignment_, alignment, prop::Alignment); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap) { Update(wordWrap_, wordWrap, prop::WordWrap); }

 private:
  TAlignment alignment_ = taLeftJustify;
  bool wordWrap_ = false;
};

}  // namespace vcl
