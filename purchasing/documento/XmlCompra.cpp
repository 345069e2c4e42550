/*
 * Archives a purchase note's XML by branch and month, then passes the source file itself, not the
 * archived copy, to the custody service when that setting is on.
 */
#include "purchasing/documento/XmlCompra.h"

#include "fiscal/nfe/EnvioNFe.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString PastaXmlsCompras(int mes)
{
    const QString online = DiretorioOnLine();
    // With no online folder the path stays empty, and ArquivarXmlCompra stops on that before it
    // creates any folder.
    if (online.isEmpty()) return QString();
    return ComBarra(online) + QStringLiteral("XmlsCompras/") + soNumero(tAmbiente::Instancia().GetFilial().GetCNPJ()) +
           u'/' + QString::number(mes);
}

bool ArquivarXmlCompra(const QString &arquivo, int mes)
{
    const QString pasta = PastaXmlsCompras(mes);
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) return false;
    const QString destino = pasta + u'/' + QFileInfo(arquivo).fileName();
    // the first copy of a note stays
    if (QFileInfo::exists(destino)) return true;
    return QFile::copy(arquivo, destino);
}

void ArquivaEEnviaXmlCompra(const QString &arquivo, int mes)
{
    if (arquivo.trimmed().isEmpty()) return;
    ArquivarXmlCompra(arquivo, mes);
    if (!tConfig::NotaSeguraCompras()) return;
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Enviando XMl para o ambiente Nota Segura"));
    // The getter returns a callable that may be empty, so it is tested first; an unset one gives a
    // message and no call.
    if (EnviaXmlNotaSeguraNFe())
        MsgStatus(EnviaXmlNotaSeguraNFe()(arquivo));
    else
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
}
