// Runs the process in another time zone (an IANA name such as
// "America/Manaus") while the object lives, then gives the old one back:
// the local time of every QDateTime follows it.
#pragma once

#include <QByteArray>

#include <cstdlib>
#include <ctime>

class FusoDoProcesso
{
public:
    explicit FusoDoProcesso(const char *zona) : tinha_(std::getenv("TZ") != nullptr), antigo_(std::getenv("TZ"))
    {
        setenv("TZ", zona, 1);
        tzset();
    }
    ~FusoDoProcesso()
    {
        if (tinha_) setenv("TZ", antigo_.constData(), 1);
        else unsetenv("TZ");
        tzset();
    }
    FusoDoProcesso(const FusoDoProcesso &) = delete;
    FusoDoProcesso &operator=(const FusoDoProcesso &) = delete;

private:
    bool tinha_;
    QByteArray antigo_;
};
