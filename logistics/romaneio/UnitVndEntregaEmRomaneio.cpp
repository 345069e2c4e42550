/*
 * Asks for a delivery window, a kind of load list and a route, and prints the items scheduled in
 * it either as a grouped report or as a summed list. Leaving the route or load list field checks
 * the number against its table, and Filtro gathers the controls into the filter that both models
 * use. ProcessarRelat validates first, then hands over to relatSintetico or opens tQry and
 * previews TFormVndEntregaRelatEmRomaneio. Both models load the same tQry, so one run replaces the
 * rows of the one before. The report class at the end builds its groups and columns in its
 * constructor and gets its rows later through SetDataSet.
 */
#include "logistics/romaneio/UnitVndEntregaEmRomaneio.h"

#include "sales/documento/NomesCadastro.h"

#include "logistics/entregas/ColunasEntrega.h"

#include "frame/forms/Construcao.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/DataSet.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Protegido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// The validator takes from zero up to `digitos` digits, so the field may be left empty and signs
// or letters cannot be typed. It is a child of the edit and is freed with it.
QLineEdit *numero(QWidget *pai, const char *nome, int digitos)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), e));
    e->setMaximumWidth(80);
    return e;
}

// Joins a date and an hour field. Text that is no valid time counts as midnight: "08:30" gives
// 08:30, while "25:70" gives 00:00 of the same day.
QDateTime momento(const TEditDate *d, const QLineEdit *h)
{
    const QTime t = QTime::fromString(h->text().trimmed(), QStringLiteral("HH:mm"));
    return QDateTime(d->Data(), t.isValid() ? t : QTime(0, 0));
}

} // namespace

// Builds the controls, connects them and then sets the starting state: route 0, shown as " Geral",
// and the load list number hidden or shown to match the list.
TFormVndEntregaEmRomaneio::TFormVndEntregaEmRomaneio(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndEntregaEmRomaneio"));
    setWindowTitle(QStringLiteral("Relatório"));
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    auto *titulo = NovoTitulo(p, "", QStringLiteral("Relação de Itens para entrega em Romaneio"));
    g->addWidget(titulo, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Inicial da Programação de Entrega:"), p), 1, 0);
    edtDtIni = NovoControle<TEditDate>(p, "edtDtIni");
    edtHrIni = NovoEdit(p, "edtHrIni");
    edtHrIni->setInputMask(QStringLiteral("99:99"));
    g->addWidget(edtDtIni, 1, 1);
    g->addWidget(edtHrIni, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Final da Programação de Entrega:"), p), 2, 0);
    edtDtFim = NovoControle<TEditDate>(p, "edtDtFim");
    edtHrFim = NovoEdit(p, "edtHrFim");
    edtHrFim->setInputMask(QStringLiteral("99:99"));
    g->addWidget(edtDtFim, 2, 1);
    g->addWidget(edtHrFim, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Romaneio:"), p), 3, 0);
    // The order has to follow FiltroEntregasEmRomaneio::Romaneios, because Filtro casts the index
    // to it and boxRomaneioClick compares the index with Informar.
    boxRomaneio = NovaLista(p, "boxRomaneio", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Informar")});
    g->addWidget(boxRomaneio, 3, 1);
    lblRomaneio = NovoRotulo(p, "lblRomaneio", QStringLiteral("Nº Romaneio:"));
    g->addWidget(lblRomaneio, 4, 0);
    edtRomaneio = numero(p, "edtRomaneio", 6);
    g->addWidget(edtRomaneio, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Rota (0 - Geral):"), p), 5, 0);
    edtRota = numero(p, "edtRota", 6);
    g->addWidget(edtRota, 5, 1);
    lblNomeRota = NovoRotulo(p, "lblNomeRota");
    lblNomeRota->setFrameShape(QFrame::Panel);
    lblNomeRota->setFrameShadow(QFrame::Sunken);
    g->addWidget(lblNomeRota, 5, 2, 1, 2);
    boxSintetico = NovaCaixa(p, "boxSintetico", QStringLiteral("Modelo Sintético"));
    g->addWidget(boxSintetico, 6, 0);

    // Connected after the list was filled, so filling it does not call the handler; the call at
    // the end of the constructor sets the first state instead.
    connect(boxRomaneio, &QComboBox::currentIndexChanged, this, [this] { boxRomaneioClick(); });
    AoSairProtegido(edtRota, [this] { edtRotaExit(); });
    AoSairProtegido(edtRomaneio, [this] { edtRomaneioExit(); });
    // The pointer is captured by value because the lambdas live on after the loop variable is
    // gone.
    for (QLineEdit *h : {edtHrIni, edtHrFim})
        connect(h, &QLineEdit::editingFinished, this, [h] { ExecutaProtegido([h] { checkHora(h); }); });
    edtRota->setText(QStringLiteral("0"));
    lblNomeRota->setText(QStringLiteral(" Geral"));
    boxRomaneioClick();
}

// Shows the number field just for "Informar". The number is cleared at each change because Filtro
// reads the field even when it is hidden, and an old number would otherwise travel with another
// choice.
void TFormVndEntregaEmRomaneio::boxRomaneioClick()
{
    edtRomaneio->clear();
    const bool informar = boxRomaneio->currentIndex() == FiltroEntregasEmRomaneio::Informar;
    lblRomaneio->setVisible(informar);
    edtRomaneio->setVisible(informar);
}

// Keeps the code and the name beside it in step; the summed list prints that name in its title.
// Zero means no particular route and is accepted without a lookup.
void TFormVndEntregaEmRomaneio::edtRotaExit()
{
    const int rota = StrToInt2(edtRota->text());
    if (rota == 0) {
        edtRota->setText(QStringLiteral("0"));
        lblNomeRota->setText(QStringLiteral(" Geral"));
        return;
    }
    const auto nome = ve_CampoDoCadastro(QStringLiteral("at_rota"), rota);
    if (!nome) {
        // The fields go back to the general route before the message, so an unknown code does not
        // remain on screen. `nome` is empty on this path, so the dereference below relies on Aviso
        // leaving the method rather than returning.
        edtRota->setText(QStringLiteral("0"));
        lblNomeRota->setText(QStringLiteral(" Geral"));
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    lblNomeRota->setText(*nome);
}

void TFormVndEntregaEmRomaneio::edtRomaneioExit()
{
    // A blank number is let through here, so the user can leave the field; ProcessarRelat asks for
    // it when the field is shown.
    if (edtRomaneio->text().trimmed().isEmpty()) return;
    // Only whether a record comes back matters; the value read is not used.
    if (!ve_CampoDoCadastro(QStringLiteral("at_rneio"), StrToInt2(edtRomaneio->text()), QStringLiteral("codigo"))) {
        edtRomaneio->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
}

// Reads the controls as they stand and checks nothing; ProcessarRelat calls VerificaEdits before
// it uses the result.
FiltroEntregasEmRomaneio TFormVndEntregaEmRomaneio::Filtro() const
{
    FiltroEntregasEmRomaneio f;
    f.inicio = momento(edtDtIni, edtHrIni);
    // The field holds no seconds, so 59 are added to take in the whole last minute: an end of
    // 18:30 becomes 18:30:59, and a delivery set for 18:30:40 is still inside.
    f.fim = momento(edtDtFim, edtHrFim).addSecs(59);
    f.romaneios = FiltroEntregasEmRomaneio::Romaneios(boxRomaneio->currentIndex());
    f.numero = StrToInt2(edtRomaneio->text());
    f.rota = StrToInt2(edtRota->text());
    return f;
}

QString TFormVndEntregaEmRomaneio::periodo() const
{
    // Gives " :: Romaneios: Aberto" for a kind, or " :: Romaneio nº 37" for a typed number.
    // isHidden follows the last setVisible of boxRomaneioClick and does not depend on the window
    // being on screen.
    return QStringLiteral(" :: ") + (edtRomaneio->isHidden() ? QStringLiteral("Romaneios: ") + boxRomaneio->currentText()
                                                             : QStringLiteral("Romaneio nº ") + edtRomaneio->text());
}

void TFormVndEntregaEmRomaneio::ProcessarRelat()
{
    // The two lists run in parallel: each label belongs to the field at the same position, so they
    // have to grow together.
    QList<QWidget *> campos{edtDtIni, edtHrIni, edtDtFim, edtHrFim};
    QStringList rotulos{QStringLiteral("Data Inicial"), QStringLiteral("Hora Inicial"), QStringLiteral("Data Final"), QStringLiteral("Hora Final")};
    // The number is required only while its field is shown; otherwise the user would be asked for
    // a field they cannot see.
    if (!edtRomaneio->isHidden()) {
        campos << edtRomaneio;
        rotulos << QStringLiteral("Romaneio");
    }
    VerificaEdits(campos, rotulos);
    const FiltroEntregasEmRomaneio f = Filtro();
    // Equal moments pass, so a window from 10:00 to 10:00 is valid and covers that one minute.
    if (momento(edtDtIni, edtHrIni) > momento(edtDtFim, edtHrFim)) Aviso(QStringLiteral("Período inicial não pode ser maior que final."));
    // Branches off after the checks, so the summed list needs none of its own and simply builds
    // the filter again.
    if (boxSintetico->isChecked()) return relatSintetico();
    rom_AbreEntregasEmRomaneio(f, tQry);
    if (tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TFormVndEntregaRelatEmRomaneio r;
    // Replaces the title given in the report's constructor with one that states the window and the
    // load lists chosen.
    r.SetTitulo(QStringLiteral("Itens em Romaneio com Programação de Entrega entre ") + edtDtIni->Texto() + QStringLiteral(" ") +
                edtHrIni->text() + QStringLiteral(" a ") + edtDtFim->Texto() + QStringLiteral(" ") + edtHrFim->text() + periodo());
    r.SetDataSet(tQry);
    r.Visualizar();
}

void TFormVndEntregaEmRomaneio::relatSintetico()
{
    rom_AbreEntregasEmRomaneioSintetico(Filtro(), tQry);
    if (tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado"));
    // Labels and formats are put on the fields of the open query, so this comes after the opening
    // and before SQL_Totaliza receives it.
    RotulaCampos(tQry, {{"codigo", "Código"}, {"nome", "Descrição"}, {"quant", "Quantidade"}, {"saldo", "Saldo"}});
    FormataCampos(tQry, {"quant", "saldo"}, QStringLiteral("###,##0.000"));
    // FindField may give null, and the width is then skipped.
    if (TField *n = tQry.FindField(QStringLiteral("nome"))) n->SetDisplayWidth(100);
    // The title repeats the whole filter, route name included. QUANT is the one column named for
    // the total; the balance is listed without being named there.
    SQL_Totaliza(QStringLiteral("Itens em Romaneio com Programação de Entrega entre ") + edtDtIni->Texto() + QStringLiteral(" ") +
                     edtHrIni->text() + QStringLiteral(" a ") + edtDtFim->Texto() + QStringLiteral(" ") + edtHrFim->text() +
                     QStringLiteral(" ::  Romaneios: ") +
                     (edtRomaneio->isHidden() ? boxRomaneio->currentText() : QStringLiteral("Romaneio nº ") + edtRomaneio->text()) +
                     QStringLiteral(" :: Rota : ") + lblNomeRota->text(),
                 tQry, QStringLiteral("QUANT"));
}

// ---- analytic model ------------------------------------------------------------------------

TFormVndEntregaRelatEmRomaneio::TFormVndEntregaRelatEmRomaneio()
{
    ChaveImpressora = QStringLiteral("RelatEntregaEmRomaneio");
    SetTitulo(QStringLiteral("Relação de Entregas em Romaneio"));
    // These helpers are captured by value in the calculations below, which run after the
    // constructor has ended and its locals are gone.
    const auto texto = [](const RelContexto &c, const char *coluna) { return c.valor(QString::fromLatin1(coluna)).toString().trimmed(); };
    const auto data = [](const RelContexto &c, const char *coluna) {
        const QDateTime d = c.valor(QString::fromLatin1(coluna)).toDateTime();
        // A missing or invalid date prints as nothing, so the heading keeps its text and just ends
        // early.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    // The groups are added from the outside in: load list, then person, then delivery. Their
    // headings step in by 4 and narrow by the same amount (0 + 190, 4 + 186, 8 + 182), so they
    // share the right edge at 190.
    TGrupoRelat &rom = AdicionaGrupo(QStringLiteral("codromaneio"));
    TControleRelat &cr = Adiciona(rom.cabecalho, QStringLiteral("lblRomaneio"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 190, 4.5));
    cr.calculo = [data](const RelContexto &c) {
        // The number fills four places, so 7 prints as 0007. The date is appended afterwards and
        // is not part of the arg substitution.
        return QStringLiteral("Romaneio nº %1 - Emissão: ").arg(c.valor(QStringLiteral("codromaneio")).toInt(), 4, 10, QLatin1Char('0')) +
               data(c, "dtromaneio");
    };
    cr.fonte = RelFontePadrao(9, true);
    rom.cabecalho.Height = 5.5;
    TGrupoRelat &pessoa = AdicionaGrupo(QStringLiteral("nomepessoa"));
    TControleRelat &cp = Adiciona(pessoa.cabecalho, QStringLiteral("lblPessoa"), TipoControleRelat::Calculado, QString(), QRectF(4, 0.5, 186, 4.5));
    cp.calculo = [texto](const RelContexto &c) { return texto(c, "nomepessoa"); };
    cp.fonte = RelFontePadrao(8, true);
    pessoa.cabecalho.Height = 5.5;
    TGrupoRelat &ent = AdicionaGrupo(QStringLiteral("codigo"));
    TControleRelat &ce = Adiciona(ent.cabecalho, QStringLiteral("lblEntrega"), TipoControleRelat::Calculado, QString(), QRectF(8, 0.5, 182, 4.5));
    ce.calculo = [data](const RelContexto &c) {
        return QStringLiteral("Nº Entrega: %1 em ").arg(c.valor(QStringLiteral("codigo")).toInt(), 4, 10, QLatin1Char('0')) + data(c, "data");
    };
    ce.fonte = RelFontePadrao(8, true);
    ent.cabecalho.Height = 5.5;
    // The columns start at 8, under the delivery heading, and leave gaps of 2: the code ends at 24
    // and the description starts at 26, and the balance ends at 190 (170 + 20).
    ColunasEntrega(*this,
                   {{"Código", "codprod", 8, 16, true}, {"Descrição", "descricao", 26, 120, false},
                    {"Quantidade", "quant", 148, 20, true}, {"Saldo", "saldo", 170, 20, true}},
                   [texto](const RelContexto &c, const QByteArray &campo) {
                       // The comparison is case-sensitive, so the names must be written as in the
                       // column list above. Quantities go through Currency and are formatted as
                       // numbers; the other columns print as trimmed text.
                       if (campo == "quant" || campo == "saldo")
                           return fCurrStr(3, Currency::fromVariant(c.valor(QString::fromLatin1(campo))));
                       return texto(c, campo.constData());
                   },
                   true);
}
