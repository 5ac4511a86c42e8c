// A form class for the forms tests: loads any layout text and records the
// senders of its one published handler.
#pragma once

#include <string_view>
#include <vector>

#include "forms/form.h"

class TTestForm : public forms::TForm {
 public:
  explicit TTestForm(forms::TComponent* owner = nullptr) : TForm(owner) {
    Publish("Clicked", &TTestForm::RecordClick);
  }
  std::string_view ClassName() const override { return "TTestForm"; }

  void Load(std::string_view text, std::initializer_list<forms::FieldBinding> fields = {}) {
    LoadLayout(text, "test.layout", fields);
  }
  using TForm::Field;

  void RecordClick(forms::TObject* Sender) { senders.push_back(Sender); }
  std::vector<forms::TObject*> senders;
};
