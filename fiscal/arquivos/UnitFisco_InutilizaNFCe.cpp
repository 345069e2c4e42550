/*
 * Collects a year, a series, a number range and a justification, and passes them to the hook that
 * asks the tax authority to void those NFC-e numbers. The form checks the input and normalises it;
 * the request itself is left to the hook. A link on the form opens the consultation site, whose
 * address is read from the configuration.
 */
#include "fiscal/arquivos/UnitFisco_InutilizaNFCe.h"

#include "fiscal/nfe/GanchosNf.h"

#include "frame/config/Config.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFormFisco_InutilizaNFCe::TFormFisco_InutilizaNFCe(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_InutilizaNFCe"));
    setWindowTitle(QStringLiteral("Inutiliza NFC-e"));
    // OK sends the request at once
    setPergunta(QString());
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *titulo = NovoTitulo(pnlCampos(), "", QStringLiteral("Inutilizar uma faxa de NFC-e"));
    raiz->addWidget(titulo);
    raiz->addWidget(new QLabel(QStringLiteral("Informe os números inicial e final para  solicitar inutilização ao SEFAZ."), pnlCampos()));
    auto *form = new QFormLayout;
    // The year and the numbers accept digits only, which lets ProcessarRelat convert the series
    // and the range without a format check of its own.
    edtAno = NovoEditDigitos(pnlCampos(), "edtAno", 2);
    edtSerie = NovoEditDigitos(pnlCampos(), "edtSerie", 3);
    edtNfInicial = NovoEditDigitos(pnlCampos(), "edtNfInicial", 9);
    edtNfFinal = NovoEditDigitos(pnlCampos(), "edtNfFinal", 9);
    edtMotivo = NovoEdit(pnlCampos(), "edtMotivo", 50);
    LinhasDeFormulario(form, {{QStringLiteral("Ano"), edtAno},
                              {QStringLiteral("Série"), edtSerie},
                              {QStringLiteral("Número Inicial"), edtNfInicial},
                              {QStringLiteral("Número Final"), edtNfFinal},
                              {QStringLiteral("Justificativa"), edtMotivo}});
    raiz->addLayout(form);
    raiz->addWidget(new QLabel(QStringLiteral("Consulte a numeração de NFC-e inutilizadas no site:"), pnlCampos()));
    auto *link = NovoRotulo(pnlCampos(), "Label6", QStringLiteral("<a href=\"consulta\">Consulta de NFC-e inutilizadas</a>"));
    raiz->addWidget(link);
    raiz->addWidget(new QLabel(QStringLiteral("É necessário aguardar um tempo até que o site sincronize a informação."), pnlCampos()));
    // The href "consulta" is only a marker that makes the text a link; Label6Click decides what to
    // open. ExecutaProtegido confines an abort to this click.
    connect(link, &QLabel::linkActivated, this, [this] { ExecutaProtegido([this] { Label6Click(); }); });
}

void TFormFisco_InutilizaNFCe::FormShow()
{
    TFormConfRelat2::FormShow();
    // Only an empty field gets the current year, so a year that is already there is kept.
    if (edtAno->text().trimmed().isEmpty()) edtAno->setText(QDate::currentDate().toString(QStringLiteral("yy")));
}

void TFormFisco_InutilizaNFCe::Label6Click() { AcessarSite(LeConfig(QStringLiteral("NFCeSiteInutilizadas"))); }

void TFormFisco_InutilizaNFCe::ProcessarRelat()
{
    VerificaEdits({edtAno, edtSerie, edtNfInicial, edtNfFinal, edtMotivo},
                  {QStringLiteral("Ano"), QStringLiteral("Série"), QStringLiteral("Num. Inicial"), QStringLiteral("Num Final"),
                   QStringLiteral("Motivo")});
    // The authority takes a justification of 15 characters or more: a shorter
    // one is refused here, before any request.
    if (edtMotivo->text().trimmed().size() < 15) {
        // The focus moves first, so the user is back in the justification field after the message.
        edtMotivo->setFocus();
        Aviso(QStringLiteral("A justificativa da inutilização deve ter no mínimo 15 caracteres."));
    }
    // The hook may not be installed, so it is tested before the call.
    const auto &inutiliza = GanchosNf().InutilizarFaixaNFCe;
    if (!inutiliza) Aviso(QStringLiteral("Função indisponível neste momento."));
    // The year is padded to two digits, "5" becoming "05", while the series loses its leading
    // zeros, "001" becoming 1. The justification is trimmed as in the length test, so surrounding
    // spaces never count towards the 15 characters, and is sent in lower case.
    inutiliza(edtAno->text().trimmed().rightJustified(2, u'0'), edtSerie->text().trimmed().toInt(),
              edtNfInicial->text().trimmed().toLongLong(), edtNfFinal->text().trimmed().toLongLong(),
              edtMotivo->text().trimmed().toLower());
}
