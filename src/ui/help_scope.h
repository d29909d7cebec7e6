#pragma once
// The help topic of a screen for as long as it runs: F1 inside shows the
// screen's topic, and the caller's topic and subject are back when the
// screen returns, however it returns.
#include <string>
#include <string_view>
#include <utility>

#include "ui/toolkit.h"

namespace ui {

class HelpScope {
 public:
  HelpScope(Toolkit& tk, std::string_view topic) : tk_(tk), topic_(tk.HelpTopic), subject_(tk.HelpSubject) {
    tk_.HelpTopic = topic;
  }
  HelpScope(Toolkit& tk, std::string_view topic, std::string_view subject) : HelpScope(tk, topic) {
    tk_.HelpSubject = subject;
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
