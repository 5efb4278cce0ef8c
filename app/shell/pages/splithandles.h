#pragma once

#include <QObject>
#include <QVariantList>

// The handles of a page's split view: thin lines that are easy to catch (a
// margin of 6 pixels around each), with a plain arrow instead of the resize
// cursor beside a part of fixed width. Published to the documents as the
// singleton "SplitHandles".
class SplitHandles : public QObject
{
    Q_OBJECT

public:
    static constexpr int CatchMargin = 6;

    explicit SplitHandles(QObject *parent = nullptr);

    // handles: the split view's handles, each holding the mouse area that
    // drags it (the child with a defaultMargin); fixed: for each part of the
    // view, whether its width is fixed. Handle i lies between parts i and i + 1.
    Q_INVOKABLE static void fit(const QVariantList &handles, const QVariantList &fixed);
};
