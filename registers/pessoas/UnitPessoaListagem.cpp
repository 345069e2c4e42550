/*
 * Builds the filter form of the persons listing and turns its fields into one SELECT over cliente,
 * whose rows land in the shared query Dados().tQry1. Leaving a code field looks up its name, and
 * leaving a birthday field completes the date, before geraConsulta reads them. That method serves
 * two consumers: ProcessarRelat shows the rows as a report, and btnEtiqClick copies them into the
 * global Etiq_ListaAvulso for the label form. Both use tQry1 straight after the query, because
 * another query run into it would replace the rows.
 */
#include "registers/pessoas/UnitPessoaListagem.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/forms/AbrirForm.h"
#include "frame/messages/StatusEscopo.h"
#include "registers/labels/UnitEtiq_Avulso.h"
#include "registers/dados/RotinasPessoas.h"
#include "registers/pessoas/UnitRelatPessoa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Tells whether a 99/99 field has all four digits. Unfilled mask positions appear as spaces in
// displayText(), so even an empty field has size 5 and the space test decides: "05/03" passes, "5
// /03" does not.
bool diaMesCompleto(const QLineEdit *e)
{
    const QString t = e->displayText();
    return t.size() == 5 && !t.contains(u' ');
}

} // namespace

TFormPessoaListagem::TFormPessoaListagem(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Listagem"));
    auto *g = new QGridLayout(pnlCampos());
    auto *titulo = new QLabel(QStringLiteral("Relação de Pessoas"), pnlCampos());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    g->addWidget(titulo, 0, 0, 1, 4);
    int linha = 1;
    // The label goes into column 0 of the current row without advancing it; the last widget placed
    // on a row does linha++.
    auto rotulo = [&](const QString &t) {
        auto *l = new QLabel(t, pnlCampos());
        g->addWidget(l, linha, 0);
        return l;
    };
    // The pattern also accepts an empty text, which geraConsulta reads as 0, meaning no filter.
    // The width follows the length: 80 pixels for 4 digits, 100 for 6.
    auto codigo = [&](const char *nome, int maximo) {
        auto *e = NovoEdit(pnlCampos(), nome, maximo);
        e->setMaximumWidth(40 + 10 * maximo);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        return e;
    };
    rotulo(QStringLiteral("Relacionamento:"));
    boxTpCad = new QComboBox(pnlCampos());
    boxTpCad->setObjectName(QStringLiteral("boxTpCad"));
    // The texts of this list and of boxPosicao act as keys: geraConsulta compares them literally,
    // so rewording "Geral", "Liberado" or "Bloqueado" here alone would change the filter.
    boxTpCad->addItems(RelacoesCadastro().mid(0, 5) << QStringLiteral("Geral"));
    g->addWidget(boxTpCad, linha++, 1);
    rotulo(QStringLiteral("Posição:"));
    boxPosicao = new QComboBox(pnlCampos());
    boxPosicao->setObjectName(QStringLiteral("boxPosicao"));
    boxPosicao->addItems({QStringLiteral("Geral"), QStringLiteral("Liberado"), QStringLiteral("Bloqueado")});
    g->addWidget(boxPosicao, linha++, 1);
    rotulo(QStringLiteral("Nascimento (Dt. Inicial/Final):"));
    edtDt1 = new QLineEdit(pnlCampos());
    edtDt1->setObjectName(QStringLiteral("edtDt1"));
    edtDt1->setInputMask(QStringLiteral("99/99"));
    edtDt2 = new QLineEdit(pnlCampos());
    edtDt2->setObjectName(QStringLiteral("edtDt2"));
    edtDt2->setInputMask(QStringLiteral("99/99"));
    g->addWidget(edtDt1, linha, 1);
    g->addWidget(edtDt2, linha++, 2);
    rotulo(QStringLiteral("Segmento (0 - Geral):"));
    edtCliSegto = codigo("edtCliSegto", 4);
    pnlSegto = NovoPainel(pnlCampos(), "pnlSegto", 160);
    g->addWidget(edtCliSegto, linha, 1);
    g->addWidget(pnlSegto, linha++, 2);
    lblRota = rotulo(QStringLiteral("Rota (0 - Geral):"));
    edtCliRota = codigo("edtCliRota", 4);
    pnlRota = NovoPainel(pnlCampos(), "pnlRota", 160);
    g->addWidget(edtCliRota, linha, 1);
    g->addWidget(pnlRota, linha++, 2);
    rotulo(QStringLiteral("Cidade (0-Geral): "));
    edtCliCidade = codigo("edtCliCidade", 6);
    pnlCidade = NovoPainel(pnlCampos(), "pnlCidade", 160);
    g->addWidget(edtCliCidade, linha, 1);
    g->addWidget(pnlCidade, linha++, 2);
    rotulo(QStringLiteral("Vendedor (0 - Geral):"));
    edtCliVendedor = codigo("edtCliVendedor", 6);
    pnlVendedor = NovoPainel(pnlCampos(), "pnlVendedor", 160);
    g->addWidget(edtCliVendedor, linha, 1);
    g->addWidget(pnlVendedor, linha++, 2);
    boxVendedorAfv = new QCheckBox(QStringLiteral("Como vendedor adicional"), pnlCampos());
    boxVendedorAfv->setObjectName(QStringLiteral("boxVendedorAfv"));
    // Starts disabled because it only refines a chosen salesperson; edtCliVendedorExit enables it.
    boxVendedorAfv->setEnabled(false);
    g->addWidget(boxVendedorAfv, linha++, 1, 1, 2);
    rotulo(QStringLiteral("Cadastro (Dt. Inicial/Final):"));
    edtC1 = new TEditDate(pnlCampos());
    edtC1->setObjectName(QStringLiteral("edtC1"));
    edtC2 = new TEditDate(pnlCampos());
    edtC2->setObjectName(QStringLiteral("edtC2"));
    g->addWidget(edtC1, linha, 1);
    g->addWidget(edtC2, linha++, 2);
    auto check = [&](const char *nome, const char *texto) {
        auto *c = NovaCaixa(pnlCampos(), nome, QString::fromUtf8(texto));
        g->addWidget(c, linha++, 1, 1, 2);
        return c;
    };
    ckEmail = check("ckEmail", "E-mail preenchido.");
    ckDtUltCompra = check("ckDtUltCompra", "Exibir data da última compra.");
    ckDebito = check("ckDebito", "Exibir total do débito.");
    btnEtiq = new QPushButton(QStringLiteral("Etiquetas"), pnlCampos());
    btnEtiq->setObjectName(QStringLiteral("btnEtiq"));
    btnEtiq->setToolTip(QStringLiteral("Envia os registros da consulta para o módulo de emissão de Etiquetas."));
    g->addWidget(btnEtiq, linha, 2);

    // The slot captures the member pointer by value, since it runs long after the constructor has
    // returned, and goes through ExecutaProtegido like the label button does.
    auto saida = [this](QLineEdit *e, void (TFormPessoaListagem::*m)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, m] { ExecutaProtegido([this, m] { (this->*m)(); }); });
    };
    saida(edtCliSegto, &TFormPessoaListagem::edtCliSegtoExit);
    saida(edtCliRota, &TFormPessoaListagem::edtCliRotaExit);
    saida(edtCliCidade, &TFormPessoaListagem::edtCliCidadeExit);
    saida(edtCliVendedor, &TFormPessoaListagem::edtCliVendedorExit);
    for (QLineEdit *e : {edtDt1, edtDt2})
        connect(e, &QLineEdit::editingFinished, this, [e] { edtDt1Exit(e); });
    connect(btnEtiq, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnEtiqClick(); }); });
}

void TFormPessoaListagem::FormShow()
{
    // The route fields are shown only when MODATACADO is on. Hiding them also switches their
    // filter off, because geraConsulta skips a code field that is not visible.
    TFormConfRelat2::FormShow();
    LimparCampos();
    const bool atacado = tConfig::MODATACADO();
    AcessarVisible({lblRota, edtCliRota, pnlRota}, atacado);
}

// Completes a partly typed birthday with today's day or month and pads both to two digits. On 12
// March, "5 /  " becomes "05/03" and "  /04" becomes "12/04". A field left blank stays blank, so
// it keeps meaning no filter.
void TFormPessoaListagem::edtDt1Exit(QLineEdit *e)
{
    // displayText() keeps the blanks of the mask, so the day and month stay on their own side of
    // the slash; an untouched field trims down to "/".
    const QString t = e->displayText();
    if (t.trimmed() == u"/" || t.trimmed().isEmpty())
        return;
    const QStringList partes = t.split(u'/');
    int dia = partes.value(0).trimmed().toInt();
    int mes = partes.value(1).trimmed().toInt();
    const QDate hoje = QDate::currentDate();
    if (dia == 0)
        dia = hoje.day();
    if (mes == 0)
        mes = hoje.month();
    e->setText(QStringLiteral("%1/%2").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')));
}

namespace {

// Shared by the four code fields: shows in the panel the name that belongs to the typed code. The
// column list and the target widgets run in parallel, CODIGO with the field and NOME with the
// panel.
void buscaCodigo(QLineEdit *e, QLabel *painel, const char *modelo)
{
    const QString c = e->text().trimmed();
    // Code 0 stands for all records and has no row to find, so it is answered without a query. An
    // empty field is not treated as 0 here and goes on to SQL_Browser.
    if (c == u"0") {
        painel->setText(QStringLiteral(" Geral"));
        return;
    }
    // Cleared first so that the name of the previous code does not stay beside the new one.
    painel->clear();
    SQL_Browser(*Dados().Modelo(QString::fromLatin1(modelo)), c, {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                {e, painel});
}

} // namespace

void TFormPessoaListagem::edtCliSegtoExit() { buscaCodigo(edtCliSegto, pnlSegto, "tCliSegto"); }
void TFormPessoaListagem::edtCliRotaExit() { buscaCodigo(edtCliRota, pnlRota, "tRota"); }
void TFormPessoaListagem::edtCliCidadeExit() { buscaCodigo(edtCliCidade, pnlCidade, "tCidades"); }

void TFormPessoaListagem::edtCliVendedorExit()
{
    const QString c = edtCliVendedor->text().trimmed();
    // The additional-salesperson option makes sense only with a specific code, so an empty field
    // or 0 disables it and also removes a tick left from an earlier code.
    boxVendedorAfv->setEnabled(!c.isEmpty() && c != u"0");
    if (!boxVendedorAfv->isEnabled())
        boxVendedorAfv->setChecked(false);
    buscaCodigo(edtCliVendedor, pnlVendedor, "tFunario");
}

// Collects one condition per active filter, joins them with AND and runs the query into
// Dados().tQry1. Typed values travel as named parameters; the text pieces put into the SQL are
// fixed in this code.
void TFormPessoaListagem::geraConsulta()
{
    const Dialeto &d = Dados().dialeto();
    QStringList condicoes;
    ParametrosSql params;
    // 1. relation: "Geral" leaves out "Outros" and salespeople
    const QString relacao = boxTpCad->currentText();
    // Both branches add a condition, so the list is never empty and the WHERE clause below always
    // has something to join.
    if (relacao == u"Geral") {
        condicoes << QStringLiteral("c.tpcad IN ('C', 'B', 'F', 'P', 'T')");
    } else {
        condicoes << QStringLiteral("c.tpcad = :tpcad");
        params << qMakePair(QStringLiteral("tpcad"), QVariant(ClassificaTpCad(relacao)));
    }
    // 2.
    if (boxPosicao->currentText() == u"Liberado")
        condicoes << QStringLiteral("c.posicao = 'L'");
    else if (boxPosicao->currentText() == u"Bloqueado")
        condicoes << QStringLiteral("c.posicao = 'B'");
    // 3.
    if (ckEmail->isChecked())
        condicoes << QStringLiteral("c.email <> ''");
    // 4. birthday: day and month each within their bounds
    if (diaMesCompleto(edtDt1) && diaMesCompleto(edtDt2)) {
        const QStringList a = edtDt1->displayText().split(u'/'), b = edtDt2->displayText().split(u'/');
        // Day and month are compared separately and the year is ignored: 05/03 to 20/04 keeps days
        // 5 to 20 of March and of April. Both fields must be complete, otherwise no birthday
        // condition is added.
        condicoes << QStringLiteral("%1 BETWEEN :d1 AND :d2").arg(d.dia(QStringLiteral("c.nascimento")))
                  << QStringLiteral("%1 BETWEEN :m1 AND :m2").arg(d.mes(QStringLiteral("c.nascimento")));
        params << qMakePair(QStringLiteral("d1"), QVariant(a.value(0).toInt()))
               << qMakePair(QStringLiteral("d2"), QVariant(b.value(0).toInt()))
               << qMakePair(QStringLiteral("m1"), QVariant(a.value(1).toInt()))
               << qMakePair(QStringLiteral("m2"), QVariant(b.value(1).toInt()));
    }
    // 5.
    const QList<QPair<QLineEdit *, const char *>> codigos = {
        {edtCliSegto, "segto"}, {edtCliRota, "at_rota"}, {edtCliCidade, "municipio"}};
    // The column name doubles as the parameter name, giving for example "c.segto = :segto" with
    // the typed number bound to it.
    for (const auto &c : codigos) {
        const int v = c.first->text().trimmed().toInt();
        // isVisibleTo asks about the field relative to this form, so it reflects the hiding done
        // in FormShow even while the form itself is not on screen. Blank and 0 both convert to 0
        // and add nothing.
        if (v > 0 && c.first->isVisibleTo(this)) {
            condicoes << QStringLiteral("c.%1 = :%1").arg(QString::fromLatin1(c.second));
            params << qMakePair(QString::fromLatin1(c.second), QVariant(v));
        }
    }
    // 6.
    const int vendedor = edtCliVendedor->text().trimmed().toInt();
    if (vendedor > 0) {
        // With the tick, a person matches through the main salesperson or through a row in
        // at_funario_vendoradicafv. The name :vendedor occurs twice in that text but is added to
        // the parameters once.
        if (boxVendedorAfv->isChecked())
            condicoes << QStringLiteral("(c.at_funario = :vendedor OR c.codigo IN (SELECT codcliente FROM "
                                        "at_funario_vendoradicafv WHERE codvendor = :vendedor))");
        else
            condicoes << QStringLiteral("c.at_funario = :vendedor");
        params << qMakePair(QStringLiteral("vendedor"), QVariant(vendedor));
    }
    // 7.
    if (!soNumero(edtC1->Texto()).isEmpty() || !soNumero(edtC2->Texto()).isEmpty()) {
        // One filled date is enough to get here, and both fields are then handed to the check, as
        // BETWEEN needs two bounds.
        VerificaEdits({edtC1, edtC2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
        if (edtC1->Data() > edtC2->Data())
            Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
        condicoes << QStringLiteral("c.cadastro BETWEEN :c1 AND :c2");
        // The upper bound is the last second of the final day, so a person registered at 18:30
        // that day is still listed.
        params << qMakePair(QStringLiteral("c1"), QVariant(QDateTime(edtC1->Data(), QTime(0, 0, 0))))
               << qMakePair(QStringLiteral("c2"), QVariant(QDateTime(edtC2->Data(), QTime(23, 59, 59))));
    }

    // COALESCE replaces a null complement with a space, so the null does not reach the
    // concatenation.
    const QString endereco = Dialeto::concatena({QStringLiteral("c.endereco"), QStringLiteral("' '"),
                                                 Dialeto::comoTexto(QStringLiteral("c.numero")), QStringLiteral("' '"),
                                                 QStringLiteral("COALESCE(c.complem, ' ')")});
    const QString fone = Dialeto::concatena({QStringLiteral("c.fone1"), QStringLiteral("' / '"), QStringLiteral("c.fone2")});
    // The aliases endereco, cidade, fone and debito become the field names of the result; debito
    // is looked up by that name further down.
    QString sql = QStringLiteral("SELECT c.codigo, c.nome, c.cpfcgc, c.posicao, %1 AS endereco, c.cep, d.nome AS cidade, "
                                 "d.uf, c.nascimento, c.email, %2 AS fone")
                      .arg(endereco, fone);
    if (ckDtUltCompra->isChecked())
        sql += QStringLiteral(", c.dtultvnd");
    if (ckDebito->isChecked())
        sql += QStringLiteral(", (SELECT SUM(r.valorab) FROM receber r WHERE r.resp = c.codigo AND r.posicao = 'AB') AS debito");
    // The LEFT JOIN keeps people whose municipio has no match in cidades; their cidade and uf come
    // back null.
    sql += QStringLiteral(" FROM cliente c LEFT JOIN cidades d ON d.codigo = c.municipio WHERE ") +
           condicoes.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY c.nome");
    TQuery &q = Dados().tQry1;
    if (SQL_Consulta(sql, params, &q) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    if (TTabela *m = Dados().Modelo(QStringLiteral("tPessoa")))
        SQL_CopiaCampos(*m, q);
    // The debito column is in the result only when ckDebito is ticked, hence the test on the field
    // found.
    if (TField *f = q.FindField(QStringLiteral("debito")))
        f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

// Checks the code fields, runs the query, then fills the report titles from the same widgets so
// that the heading describes the filters in use.
void TFormPessoaListagem::ProcessarRelat()
{
    VerificaEdits({edtCliSegto, edtCliRota, edtCliCidade, edtCliVendedor},
                  {QStringLiteral("Segmento"), QStringLiteral("Rota"), QStringLiteral("Cidade"), QStringLiteral("Vendedor")});
    geraConsulta();
    // Joins code and panel name with a dot. Trimming drops the leading space of " Geral", so code
    // 0 reads "0.Geral".
    auto nome = [](QLineEdit *e, QLabel *p) { return e->text().trimmed() + u'.' + p->text().trimmed(); };
    // Uses the same completeness test as geraConsulta, so the title names a birthday range exactly
    // when the query filters by one.
    const QString nascimento = diaMesCompleto(edtDt1) && diaMesCompleto(edtDt2)
                                   ? edtDt1->displayText() + QStringLiteral(" a ") + edtDt2->displayText()
                                   : QStringLiteral("Geral");
    const QString cadastro = edtC1->Data().isValid() && edtC2->Data().isValid()
                                 ? edtC1->Texto() + QStringLiteral(" a ") + edtC2->Texto()
                                 : QStringLiteral("Geral");
    TFormRelatPessoa rel;
    rel.SetDataSet(Dados().tQry1);
    rel.Controle(QStringLiteral("lblTitleRelat"))->texto =
        QStringLiteral("Listagem de Pessoas - Relacionamento: ") + boxTpCad->currentText();
    rel.Controle(QStringLiteral("lblTitleRelat2"))->texto =
        QStringLiteral("Posição: ") + boxPosicao->currentText() + QStringLiteral(" - Nascimento: ") + nascimento +
        QStringLiteral(" - Segmento: ") + nome(edtCliSegto, pnlSegto) + QStringLiteral(" - Rota: ") +
        nome(edtCliRota, pnlRota) + QStringLiteral(" - Cadastro: ") + cadastro;
    // Without the tick the query has no debito column, so the label and field that would show it
    // are taken out before the report is displayed; the same goes for the last purchase.
    if (!ckDebito->isChecked()) {
        rel.Remove(QStringLiteral("lblDebito"));
        rel.Remove(QStringLiteral("edtDebito"));
    }
    if (!ckDtUltCompra->isChecked()) {
        rel.Remove(QStringLiteral("lblUltCompra"));
        rel.Remove(QStringLiteral("edtUltCompra"));
    }
    rel.Visualizar();
}

void TFormPessoaListagem::btnEtiqClick()
{
    // the hand-over list is emptied afterwards whatever happens
    struct Limpa { ~Limpa() { Etiq_ListaAvulso.clear(); } } limpa;
    // Starts from an empty list, so entries left by another use are not mixed with this selection.
    Etiq_ListaAvulso.clear();
    {
        // The inner block ends this status scope before the label form opens, and also when
        // geraConsulta leaves by an exception.
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde, processando..."));
        geraConsulta();
        TQuery &q = Dados().tQry1;
        // Each entry is a single string: the code passed through lStr with width 6 and '0', then
        // the trimmed name with no separator between them.
        for (q.First(); !q.Eof(); q.Next())
            Etiq_ListaAvulso << lStr(6, QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger()), u'0') +
                                    q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
    }
    // limpa empties the list as soon as this method returns, so the label form has to take its
    // entries before AbrirForm comes back.
    AbrirForm<TFormEtiq_Avulso>(1);
}
