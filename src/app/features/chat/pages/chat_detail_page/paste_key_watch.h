#pragma once

#include <QObject>

#include <functional>

namespace lanmere {

// Tells of every Ctrl+V / Meta+V key press that reaches one of the application's windows,
// before any item sees it, and never consumes it: the focused field still pastes.
class PasteKeyWatch : public QObject
{
    Q_OBJECT
public:
    explicit PasteKeyWatch(std::function<void()> onPaste, QObject *parent = nullptr);
    ~PasteKeyWatch() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onPaste;
};

} // namespace lanmere
