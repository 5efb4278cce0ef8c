#pragma once

#include <QDate>
#include <QString>

#include <memory>

class BenchDataGeneratorPrivate;

// Fills a copy of the template database with a large, repeatable data set:
// folders holding projects, root contexts, and tasks spread over the projects
// with dates around a given day.
class BenchDataGenerator
{
public:
    struct Shape
    {
        int tasks = 10000;
        int projects = 1000;
        int folders = 100;
        int contexts = 50;
        int repeatingPercent = 5;
        int completedPercent = 30;
    };

    BenchDataGenerator(const Shape &shape, const QDate &today);
    ~BenchDataGenerator();

    // Writes the rows into the database file (a copy of the template).
    bool fill(const QString &databasePath);

private:
    std::unique_ptr<BenchDataGeneratorPrivate> d;
};
