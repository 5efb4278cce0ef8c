#pragma once

#include <QObject>
#include <QVariantMap>

#include <memory>

class ClipboardPrivate;

// The in-app clipboard: one copied task, project, folder or context, kept as a
// template for a new object (never the system clipboard). The flags tell the
// screens which kind it holds, so they offer "paste" only where it may go.
class Clipboard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap object READ object WRITE setObject NOTIFY objectChanged)
    Q_PROPERTY(bool containsTask READ containsTask NOTIFY containsTaskChanged)
    Q_PROPERTY(bool containsProject READ containsProject NOTIFY containsProjectChanged)
    Q_PROPERTY(bool containsContext READ containsContext NOTIFY containsContextChanged)
    Q_PROPERTY(bool containsFolder READ containsFolder NOTIFY containsFolderChanged)

public:
    static Clipboard *instance();

    explicit Clipboard(QObject *parent = nullptr);
    ~Clipboard() override;

    QVariantMap object() const;
    Q_INVOKABLE void setObject(const QVariantMap &object);

    bool containsTask() const;
    bool containsProject() const;
    bool containsContext() const;
    bool containsFolder() const;

Q_SIGNALS:
    void objectChanged(const QVariantMap &object);
    void containsTaskChanged(bool containsTask);
    void containsProjectChanged(bool containsProject);
    void containsContextChanged(bool containsContext);
    void containsFolderChanged(bool containsFolder);

private:
    std::unique_ptr<ClipboardPrivate> d;
};
