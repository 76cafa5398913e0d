// FormABOUT: the modal About window: the program's icon, name and version,
// the authorship and support lines and the disclaimer, closed with "OK".
#pragma once

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <string_view>

class QLabel;

namespace vexal {
struct Program;
}

namespace vexal::gui {

class QtPlatform;

class FormAbout : public QDialog {
  Q_OBJECT

 public:
  FormAbout(Program& program, QtPlatform& platform, QWidget* parent);
  int HelpContext() const { return helpContext_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Handle(std::string_view name, std::initializer_list<std::function<void()>> steps);

  Program& program_;
  QtPlatform& platform_;
  QLabel* aboutText_ = nullptr;
  QLabel* disclaimerText_ = nullptr;
  int helpContext_ = 1;
};

}  // namespace vexal::gui
