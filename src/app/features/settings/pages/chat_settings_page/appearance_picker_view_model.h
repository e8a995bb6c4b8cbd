#pragma once

#include <QColor>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include "core/theme/chat_background_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/settings/providers/bubble_color_notifier.h"

namespace lanmere {

// What both appearance pickers share: a preview of a conversation in the current bubble
// colours, and the mark on one preset. The mark starts on the default preset and, once after
// the sheet's first frame, moves to the preset in force when that lies in the table; from
// then on it follows the taps only.
class AppearancePickerViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QColor incomingColor READ incomingColor NOTIFY changed)
    Q_PROPERTY(QColor outgoingColor READ outgoingColor NOTIFY changed)
public:
    static constexpr int kInitialSelection = 10;

    explicit AppearancePickerViewModel(QObject *parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    QColor incomingColor() const;
    QColor outgoingColor() const;

    // Marks preset `index` and applies it at once; an index outside the table does nothing.
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void changed();
    void selectedIndexChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

    // The preset in force as its holder keeps it, and the size of the table.
    virtual qint64 storedIndex() const = 0;
    virtual int presetCount() const = 0;
    virtual void apply(int index) = 0;

    StateFeed<BubbleColorNotifier> m_bubbles;
    StateFeed<ChatBackgroundNotifier> m_background;

private:
    void select(int index);

    int m_selectedIndex = kInitialSelection;
};

} // namespace lanmere
