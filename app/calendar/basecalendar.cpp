#include "basecalendar.h"

namespace {

const QString MarkerTemplate = QStringLiteral("*** Zelvora system data. Please don\u2019t edit ***\n#%1#\n"
                                              "*** End of Zelvora system data ***");
const QString MarkerEnds = QStringLiteral("***");
const QChar IdFence = QLatin1Char('#');
const QChar LineFeed = QLatin1Char('\n');

// Task IDs are UUIDs without braces. The reader finds the ID by position, so
// these follow from the template: the block's length and where its ID line starts.
constexpr int TaskIdLength = 36;
constexpr int FirstLineLength = 46;
constexpr int IdLineLength = TaskIdLength + 2;
constexpr int MarkerLength = 120;

} // namespace

BaseCalendar::BaseCalendar(QObject *parent)
    : QObject(parent)
{
}

BaseCalendar::~BaseCalendar() = default;

void BaseCalendar::prepareForSync()
{
    Q_EMIT readyForSync();
}

void BaseCalendar::revokeAccess()
{
}

QString BaseCalendar::eventMarker(const QString &taskId)
{
    return MarkerTemplate.arg(taskId);
}

QString BaseCalendar::taskIdFromNotes(const QString &notes)
{
    if (notes.size() < MarkerLength)
        return QString();
    const QStringRef block = notes.rightRef(MarkerLength);
    if (!block.startsWith(MarkerEnds) || !block.endsWith(MarkerEnds))
        return QString();
    // The words of the first and last lines may differ; the line breaks and
    // the fenced ID may not, or a damaged block would name some other task.
    if (block.at(FirstLineLength) != LineFeed || block.at(FirstLineLength + 1 + IdLineLength) != LineFeed)
        return QString();
    const QStringRef idLine = block.mid(FirstLineLength + 1, IdLineLength);
    if (idLine.front() != IdFence || idLine.back() != IdFence)
        return QString();
    const QStringRef id = idLine.mid(1, TaskIdLength);
    if (id.contains(IdFence) || id.contains(LineFeed))
        return QString();
    return id.toString();
}
