// The links a test's program hands to the desktop to open.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Set as the handler of a scheme (QDesktopServices::setUrlHandler(scheme,
// &captura, "abre")), keeps each link opened in `urls` instead.
class CapturaLink : public QObject
{
    Q_OBJECT
public slots:
    void abre(const QUrl &u) { urls << u; }

public:
    QList<QUrl> urls;
};
