#pragma once

#include <QObject>

// What a page learns from the page area that holds it (PageArea.shown in the
// page's document): whether the area shows it. A kept page behind another is
// not shown, and can let go of what it makes again when it returns; a page
// outside a page area counts as shown.
class PageAreaAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit PageAreaAttached(QObject *parent = nullptr);

    bool shown() const;
    void setShown(bool shown);

Q_SIGNALS:
    void shownChanged();

private:
    bool m_shown = true;
};
