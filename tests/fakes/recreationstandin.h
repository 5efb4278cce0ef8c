#pragma once

#include "helper.h"

// The general helper with the database's replacement standing in: it
// counts the replacements asked for and fails on request, and the real
// database stays.
class RecreationStandIn : public Helper
{
    Q_OBJECT
    Q_PROPERTY(bool succeeds MEMBER m_succeeds NOTIFY changed)
    Q_PROPERTY(int recreated MEMBER m_recreated NOTIFY changed)

public:
    RecreationStandIn();

    bool recreateDatabase() override;

Q_SIGNALS:
    void changed();

private:
    bool m_succeeds = true;
    int m_recreated = 0;
};
