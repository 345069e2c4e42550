/*
 * Builds two small registers on top of TFormRegSimples, bearers and tax rates. The bearer form
 * lets the base create the description and adds one check box; the rate form passes no fields and
 * creates its own. The rate form also watches the state edit through an event filter, which
 * returns the focus when the abbreviation is not accepted.
 */
#include "finance/UnitRegPortador.h"

#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>

TFormRegPortador::TFormRegPortador(QWidget *parent)
    : TFormRegSimples(QStringLiteral("Portadores"), QStringLiteral("tPort"),
                      {{QStringLiteral("NOME"), QStringLiteral("Descrição:"), 40, true, false}}, parent)
{
    setObjectName(QStringLiteral("FormRegPortador"));
    edtRELANCPAG = new QCheckBox(
        QStringLiteral("Relançar documento de Contas a Pagar automaticamente ao mês posterior,  no ato de quitação."),
        pnlCampos());
    edtRELANCPAG->setObjectName(QStringLiteral("edtRELANCPAG"));
    layoutCampos()->addRow(QString(), edtRELANCPAG);
}

TFormRegAliquota::TFormRegAliquota(QWidget *parent)
    : TFormRegSimples(QStringLiteral("Alíquotas"), QStringLiteral("tAliquota"), {}, parent)
{
    setObjectName(QStringLiteral("FormRegAliquota"));
    auto money = [this](const char *nome, const QString &rotulo) {
        auto *e = new TEditNum(pnlCampos());
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDecimais(2);
        layoutCampos()->addRow(rotulo, e);
        return e;
    };
    money("edtVALOR", QStringLiteral("Valor:"));
    edtESTADO = NovoEdit(pnlCampos(), "edtESTADO", 2);
    layoutCampos()->addRow(QStringLiteral("Estado:"), edtESTADO);
    money("edtALIQ_FCP", QStringLiteral("Alíquota de FCP:"));
    money("edtREDUCAOBASECALCULO", QStringLiteral("Redução Base:"));
    // Without this, eventFilter would not hear of the user leaving the state edit.
    edtESTADO->installEventFilter(this);
}

void TFormRegAliquota::FormShow()
{
    // The base call goes first because the dataset is set up there, from the model name given in
    // the constructor.
    TFormRegSimples::FormShow();
    const struct { const char *coluna, *rotulo; } rotulos[] = {
        {"VALOR", "Valor (%)"}, {"ESTADO", "Estado"}, {"ALIQ_FCP", "Alíquota FCP(%)"},
        {"REDUCAOBASECALCULO", "Redução de Base de Cálculo"}};
    for (const auto &r : rotulos) cliDtSet().Propriedades(QString::fromLatin1(r.coluna)).displayLabel = QString::fromUtf8(r.rotulo);
    cliDtSet().Propriedades(QStringLiteral("VALOR")).required = true;
}

bool TFormRegAliquota::edtESTADOExit()
{
    // Only the copy being tested is trimmed and put in capitals, so "sp" is checked as "SP" and
    // the edit keeps what was typed. An empty state is accepted.
    const QString uf = edtESTADO->text().trimmed().toUpper();
    if (uf.isEmpty() || ValidaUFFinanc(uf) > 0) return true;
    edtESTADO->setFocus();
    edtESTADO->selectAll();
    return false;
}

bool TFormRegAliquota::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtESTADO && SaidaDoControle(e)) {
        // Starts as true, so a check cut short by an exception does not hold the user in the
        // field.
        bool ok = true;
        ExecutaProtegido([&] { ok = edtESTADOExit(); });
        // The focus is still changing while this event is handled. A zero timer sets it again once
        // the event loop is reached, after the change has finished; the event itself goes on to
        // the base.
        if (!ok) QTimer::singleShot(0, edtESTADO, [this] { edtESTADO->setFocus(); });
    }
    return TFormRegSimples::eventFilter(o, e);
}
