#pragma once
// The help topic of a screen for as long as it runs: F1 inside shows the
// screen's topic, and the caller's topic and subject are back when the
// screen returns, however it returns.
#include <optional>
#include <string>
#include <utility>

#include "ui/toolkit.h"

namespace ui {

class HelpScope {
 public:
  // Sets HelpTopic, and HelpSubject when one is given.
  HelpScope(Toolkit& tk, std::string topic, std::optional<std::string> subject = std::nullopt)
      : tk_(tk), topic_(std::move(tk.HelpTopic)), subject_(tk.HelpSubject) {
    tk_.HelpTopic = std::move(topic);
    if (subject) tk_.HelpSubject = std::move(*subject);
  }
  ~HelpScope() {
    tk_.HelpTopic = std::move(topic_);
    tk_.HelpSubject = std::move(subject_);
  }
  HelpScope(const HelpScope&) = delete;
  HelpScope& operator=(const HelpScope&) = delete;

 private:
  Toolkit& tk_;
  std::string topic_;
  std::string subject_;
};

}  // namespace ui
