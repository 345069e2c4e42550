/*
 * Maintains tax tables and reports on products' tax status through five screens. The NCM and
 * PIS/COFINS screens edit a record through a registered dataset model and check it before posting.
 * The interstate ICMS and reversal screens gather rows in a grid and save them as a list under a
 * key, which is the form's Tag for the first and a month and year for the second. The last screen
 * runs one fixed query per status and shows it as a report. Grid rows count from 1, since row 0
 * holds the titles.
 */
#include "fiscal/RegistrosFiscais.h"

#include "fiscal/escrituracao/Livros.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "registers/produtos/DialogosEstoque.h"
#include "frame/net/Compactacao.h"
#include "frame/net/Ftp.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

TEditNum *numero(QWidget *pai, const char *nome, bool percentual = false)
{
    auto *e = new TEditNum(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (percentual)
        e->SetPercentual(true);
    return e;
}

// The action is moved into the click handler, so what it captures must live as long as the button.
// The callers here capture the form itself or nothing.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, std::function<void()> f)
{
    auto *b = NovoControle<QPushButton>(pai, nome);
    b->setText(texto);
    AoClicarProtegido(b, std::move(f));
    return b;
}


// Registers the model the first time alone, so opening a screen again finds the one already there.
// It has to run before the model is looked up by name.
void garanteModelo(const char *nome, const char *tabela, const char *chave)
{
    if (!Dados().Modelo(QString::fromLatin1(nome)))
        Dados().RegistraModelo(QString::fromLatin1(nome), QString::fromLatin1(tabela), QString::fromLatin1(chave));
}

}  // namespace

// ---- NCM ------------------------------------------------------------------------------






TFormRegNCM::TFormRegNCM(QWidget *parent) : TFormReg(parent)
{
    setWindowTitle(QStringLiteral("Tratamento Código NCM"));
    auto *f = new QFormLayout(pnlCampos());
    edtCODNCM = NovoEditDigitos(pnlCampos(), "edtCODNCM", 8);
    edtPISCOF = NovoEditDigitos(pnlCampos(), "edtPISCOF", 4);
    edtPisCofExitPanel = NovoRotulo(pnlCampos(), "edtPisCofExit");
    edtDESCRICAO = NovoEdit(pnlCampos(), "edtDESCRICAO", 50);
    f->addRow(QStringLiteral("Cód. NCM:"), edtCODNCM);
    auto *pc = new QHBoxLayout;
    pc->addWidget(edtPISCOF);
    pc->addWidget(edtPisCofExitPanel);
    f->addRow(QStringLiteral("Pis/Cofins:"), pc);
    f->addRow(QStringLiteral("Descrição:"), edtDESCRICAO);
    auto *opcoes = botao(pnlCampos(), "btnOpcoes", QStringLiteral("Opções"), [this] {
        QMenu m(this);
        m.addAction(QStringLiteral("Exportar"), this, [] { ExecutaProtegido(ExportaNcmWeb); });
        m.addAction(QStringLiteral("Importar"), this, [] { ExecutaProtegido(ImportaNcmWeb); });
        m.addAction(QStringLiteral("Atualizar registro de Itens"), this, [] { ExecutaProtegido(AtualizaPisCofinsPorNcm); });
        m.exec(QCursor::pos());
    });
    opcoes->setToolTip(QStringLiteral("Opções - Exportação/Importação dos Registros via WEB (Requer conexão com Internet)."));
    f->addRow(opcoes);
    connect(edtPISCOF, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtPisCofExit(); }); });
    SetBeforePost();
}

void TFormRegNCM::FormShow()
{
    // Must come first: the next line dereferences the model it looks up, which is there once this
    // has registered it. The labels in turn are set before the base FormShow runs.
    garanteModelo("tNcm", "ncm", "codncm");
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tNcm")), QStringLiteral("CODNCM"));
    // the titles of the F2 list
    cliDtSet().Propriedades(QStringLiteral("CODNCM")).displayLabel = QStringLiteral("Cód. NCM");
    cliDtSet().Propriedades(QStringLiteral("PISCOF")).displayLabel = QStringLiteral("Pis/Cofins");
    cliDtSet().Propriedades(QStringLiteral("DESCRICAO")).displayLabel = QStringLiteral("Descrição");
    TFormReg::FormShow();
}

void TFormRegNCM::edtPisCofExit()
{
    // Cleared before the lookup, so a code that isn't in piscof leaves the label blank rather than
    // with the previous description.
    edtPisCofExitPanel->clear();
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT descricao FROM piscof WHERE codigo = :c"), {{QStringLiteral("c"), StrToInt2(edtPISCOF->text())}}, &q) > 0)
        edtPisCofExitPanel->setText(u' ' + q.Fields(0).AsString().trimmed());
}

void TFormRegNCM::ProcBeforePost()
{
    // the NCM code is the key the person types, not a counter value
    VerificaEdits({edtCODNCM}, {QStringLiteral("Cód. NCM")});
    cliDtSet().FieldByName(QStringLiteral("CODNCM")).SetAsString(edtCODNCM->text().trimmed());
}

// ---- PIS/COFINS ------------------------------------------------------------------------

void ValidaCstsPisCofins(int entrada, int saida)
{
    // Both ranges include their ends: entry 50 with exit 49 passes, while entry 49 stops here and
    // the exit code isn't looked at. The ranges don't overlap, so swapped codes are refused.
    if (entrada < 50 || entrada > 99)
        MsgAlertaAborta(QStringLiteral("O CST de Entrada deve variar entre 50 a 99."));
    if (saida < 1 || saida > 49)
        MsgAlertaAborta(QStringLiteral("O CST de Saída deve variar entre 1 a 49."));
}

namespace {

QList<TFormRegSimples::Campo> camposPisCofins()
{
    // ProcBeforePost reads ENTRADA and SAIDA back by these names, so a renamed field must change
    // there too.
    return {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição:"), 20, true, false},
            {QStringLiteral("ENTRADA"), QStringLiteral("CST Entrada:"), 2, true, true},
            {QStringLiteral("SAIDA"), QStringLiteral("CST Saída:"), 2, true, true},
            {QStringLiteral("ALIQPIS"), QStringLiteral("Alíq. PIS:"), 6, false, false},
            {QStringLiteral("ALIQCOFINS"), QStringLiteral("Alíq. Cofins:"), 6, false, false}};
}

}  // namespace

// The comma operator registers the model while the base class arguments are being evaluated, so
// it's there before the base constructor receives its name. In the body it could come too late.
TFormRegPisCofins::TFormRegPisCofins(QWidget *parent)
    : TFormRegSimples(QStringLiteral("PIS/Cofins"), (garanteModelo("tPisCof", "piscof", "codigo"), QStringLiteral("tPisCof")),
                      camposPisCofins(), parent)
{
    layoutCampos()->addRow(new QLabel(QStringLiteral("Natureza da Receita: o detalhamento da natureza da receita (CSTs 04 a 09) "
                                                     "é informado no cadastro do produto."),
                                      pnlCampos()));
    layoutCampos()->addRow(botao(pnlCampos(), "btnCstPisCofins", QStringLiteral("?"), [] { AbrirForm<TFormRegEstoqueCstPisCofins>(0, true); }));
    SetBeforePost();
}

void TFormRegPisCofins::ProcBeforePost()
{
    // Blank or non-numeric text turns into 0, which lies outside both ranges, so such a record is
    // refused with the range message. "07" counts as 7 and passes as an exit code.
    ValidaCstsPisCofins(cliDtSet().FieldByName(QStringLiteral("ENTRADA")).AsString().trimmed().toInt(),
                        cliDtSet().FieldByName(QStringLiteral("SAIDA")).AsString().trimmed().toInt());
}

// ---- ICMS per product and state --------------------------------------------------------




TFormEstInterEstadualUF::TFormEstInterEstadualUF(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Impostos Interestatuais"));
    setPergunta(QString());
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Grade de impostos fiscais em outros estados"), pnlCampos()));
    auto *f = new QFormLayout;
    lay->addLayout(f);
    edtUF = NovoEdit(pnlCampos(), "edtUF", 2);
    edtAliqIcms = numero(pnlCampos(), "edtAliqIcms", true);
    edtAliqFcp = numero(pnlCampos(), "edtAliqFcp", true);
    edtMvaSt = numero(pnlCampos(), "edtMvaSt", true);
    LinhasDeFormulario(f, {{QStringLiteral("UF:"), edtUF},
                           {QStringLiteral("Aliquota ICMS (%):"), edtAliqIcms},
                           {QStringLiteral("Aliquota FCP (%):"), edtAliqFcp},
                           {QStringLiteral("M.V.A. ST (%)"), edtMvaSt}});
    auto *b = new QHBoxLayout;
    b->addWidget(botao(pnlCampos(), "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); }));
    b->addWidget(botao(pnlCampos(), "btnF3", QStringLiteral("F3 - Excluir"), [this] { btnExcluirClick(); }));
    lay->addLayout(b);
    grid = NovoControle<tGrade>(pnlCampos(), "grid");
    grid->SetColunas({QStringLiteral("UF"), QStringLiteral("Aliq. ICMS"), QStringLiteral("Aliq. FCP"), QStringLiteral("M.V.A. ST")});
    grid->SetIndexar(-1);
    lay->addWidget(grid);
}

void TFormEstInterEstadualUF::FormShow()
{
    TFormConfRelat2::FormShow();
    // Emptied first, so showing the form again doesn't double the rows. Tag is the key for this
    // load, and the delete and the save use the same one.
    grid->Limpar();
    for (const auto &l : CarregaIcmsInterUF(Tag()))
        grid->Adicionar({l.uf, CurrToStr2(l.aliqIcms), CurrToStr2(l.aliqFcp), CurrToStr2(l.mvaSt)});
}

void TFormEstInterEstadualUF::btnIncluirClick()
{
    edtUF->setFocus();
    VerificaEdits({edtUF, edtAliqIcms}, {QStringLiteral("UF"), QStringLiteral("Aliq. ICMS")});
    // Uppercased before both the search and the insert, so "sp" and "SP" count as the same state.
    const QString uf = edtUF->text().trimmed().toUpper();
    // A state already in the grid keeps its rates: the new entry is turned down, not merged. To
    // change them with these buttons, delete the row and add it again.
    if (grid->Locate(0, uf)) {
        MsgAlerta(QStringLiteral("Registro já lançado."));
    } else {
        grid->Adicionar({uf, CurrToStr2(edtAliqIcms->Valor()), CurrToStr2(edtAliqFcp->Valor()), CurrToStr2(edtMvaSt->Valor())});
    }
    edtUF->clear();
    for (TEditNum *e : {edtAliqIcms, edtAliqFcp, edtMvaSt})
        e->SetValor(Currency());
}

void TFormEstInterEstadualUF::btnExcluirClick()
{
    if (grid->Vazia() || !pergunta(QStringLiteral("Confirma a exclusão.")))
        return;
    // Runs at once, without waiting for ProcessarRelat, and takes the state from the row before
    // the row goes. If it throws, the row stays in the grid.
    ExcluiIcmsInterUF(Tag(), grid->Cells(0, grid->Row()));
    grid->ExcluirLinha();
}

void TFormEstInterEstadualUF::ProcessarRelat()
{
    if (grid->Vazia())
        Aviso(QStringLiteral("Registro de imposto não informado."));
    QList<tIcmsInterUF> linhas;
    for (int l = 1; l < grid->RowCount(); ++l)
        if (!grid->Cells(0, l).trimmed().isEmpty())
            linhas.append({grid->Cells(0, l).trimmed(), StrToCurr2(grid->Cells(1, l)), StrToCurr2(grid->Cells(2, l)),
                           StrToCurr2(grid->Cells(3, l))});
    // An EAbort is rethrown untouched, while another standard exception becomes a message for the
    // person. The EAbort handler has to stand first, as handlers are tried in order.
    try {
        GravaIcmsInterUF(Tag(), linhas);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MsgAlertaAborta(QStringLiteral("Falha no processamento da transação atual.\n") + MensagemParaUsuario(e));
    }
    // Reached after a save that went through; after a failure the form stays open with its rows.
    close();
}

// ---- ICMS reversals ----------------------------------------------------------------------




TFormFisco_EstornoCredDeb::TFormFisco_EstornoCredDeb(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Escrituração Fiscal"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Escrituração Fiscal - Declaração de Estornos."), pnlCampos()));
    lay->addWidget(new QLabel(QStringLiteral("Os valores declarados estarão vinculados nos arquivos de SPED."), pnlCampos()));
    auto *per = new QGroupBox(QStringLiteral(" Período "), pnlCampos());
    auto *pf = new QHBoxLayout(per);
    edtMes = NovoControle<QComboBox>(per, "edtMes");
    // Months go in by order, so the list index plus 1 is the month number: index 0 is January, 11
    // is December. Loading and saving rely on that.
    for (int m = 1; m <= 12; ++m)
        edtMes->addItem(RetornarMes(m));
    edtAno = NovoEditDigitos(per, "edtAno", 4);
    CelulasEmLinha(pf, per, {{QStringLiteral("Selecione o Mês:"), {edtMes}}, {QStringLiteral("Ano:"), {edtAno}}});
    pf->addWidget(botao(per, "btnCarregar", QStringLiteral("Carregar"), [this] { btnCarregarClick(); }));
    lay->addWidget(per);
    auto *val = new QGroupBox(QStringLiteral(" Valores a estornar no mês "), pnlCampos());
    auto *vf = new QHBoxLayout(val);
    // The first letter of these texts becomes the saved code: "Crédito" gives "C", "Débito" gives
    // "D". A reworded entry must keep that letter and match the texts btnCarregarClick puts in the
    // grid, or the search for an existing row misses.
    edtTipo = NovaLista(val, "edtTipo", {QStringLiteral("Crédito"), QStringLiteral("Débito")});
    edtTipo->setToolTip(QStringLiteral("Tipo do estorno (crédito ou débito)"));
    edtValor = numero(val, "edtValor");
    CelulasEmLinha(vf, val, {{{}, {edtTipo}}, {QStringLiteral("Valor ICMS:"), {edtValor}}});
    vf->addWidget(botao(val, "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); }));
    vf->addWidget(botao(val, "btnApagar", QStringLiteral("Apagar"), [this] { btnApagarClick(); }));
    vf->addWidget(botao(val, "btnLimpar", QStringLiteral("Limpar"), [this] { btnLimparClick(); }));
    lay->addWidget(val);
    grid = NovoControle<tGrade>(pnlCampos(), "grid");
    grid->SetColunas({QStringLiteral("Tipo Estorno"), QStringLiteral("Valor ICMS")});
    lay->addWidget(grid);
}

void TFormFisco_EstornoCredDeb::FormShow()
{
    TFormConfRelat2::FormShow();
    edtValor->SetValor(Currency());
    edtAno->setText(QString::number(QDate::currentDate().year()));
    // The screen opens with no rows, whatever is stored for the period; they appear when
    // btnCarregarClick runs.
    grid->Limpar();
}

void TFormFisco_EstornoCredDeb::btnCarregarClick()
{
    VerificaEdits({edtAno}, {QStringLiteral("Ano")});
    // What was in the grid is dropped, unsaved rows included, and replaced by the chosen period's.
    // A type other than "C" is shown as a debit.
    grid->Limpar();
    for (const auto &e : CarregaEstornos(edtMes->currentIndex() + 1, edtAno->text().toInt()))
        grid->Adicionar({e.tipo == QLatin1String("C") ? QStringLiteral("Crédito") : QStringLiteral("Débito"), CurrToStr2(e.valor)});
}

void TFormFisco_EstornoCredDeb::btnIncluirClick()
{
    if (edtValor->Valor().isZero())
        Aviso(QStringLiteral("Favor informar o valor de ICMS."));
    VerificaEdits({edtTipo}, {QStringLiteral("Tipo Cred/Deb")});
    const QString tipo = edtTipo->currentText();
    // Keeps one row per type: a second entry overwrites the first value instead of adding to it.
    // Credit 100.00 and then credit 150.00 leaves one row of 150.00. Locate is counted on to leave
    // the grid on the row found, since Row() is used next.
    if (grid->Locate(0, tipo))
        grid->SetCells(1, grid->Row(), CurrToStr2(edtValor->Valor()));
    else
        grid->Adicionar({tipo, CurrToStr2(edtValor->Valor())});
    edtTipo->setCurrentIndex(0);
    edtValor->SetValor(Currency());
}

void TFormFisco_EstornoCredDeb::btnApagarClick()
{
    if (!grid->Vazia() && pergunta(QStringLiteral("Confirma exclusão do lançamento?")))
        grid->ExcluirLinha();
}

void TFormFisco_EstornoCredDeb::btnLimparClick()
{
    if (!grid->Vazia() && pergunta(QStringLiteral("Deseja apagar os lançamento(s)?")))
        grid->Limpar();
}

void TFormFisco_EstornoCredDeb::ProcessarRelat()
{
    VerificaEdits({edtAno, edtTipo}, {QStringLiteral("Ano"), QStringLiteral("Tipo Cred/Deb")});
    // Rows are saved under the month and year showing now, whichever period they were loaded from.
    // The period is checked before any row is gathered.
    const int mes = edtMes->currentIndex() + 1, ano = edtAno->text().toInt();
    ValidaPeriodoEstorno(mes, ano);
    QList<tEstorno> linhas;
    // An empty grid isn't refused here: the save then gets an empty list for the period.
    for (int l = 1; l < grid->RowCount(); ++l)
        if (!grid->Cells(0, l).trimmed().isEmpty())
            linhas.append({grid->Cells(0, l).trimmed().left(1), StrToCurr2(grid->Cells(1, l))});
    try {
        GravaEstornos(mes, ano, linhas);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MsgAlertaAborta(QStringLiteral("Falha no processamento da transação atual.\n") + MensagemParaUsuario(e));
    }
    // Unlike the interstate screen, this one stays open, cleared for another period, so saved rows
    // must be loaded again to be seen.
    edtValor->SetValor(Currency());
    grid->Limpar();
}

// ---- tax-review status ---------------------------------------------------------------------

QString TFormStatusTributacaoProduto::Titulo(int status)
{
    // The numbers are positions in edtStatus: 0 pending, 1 reviewed, anything else not sent. Sql
    // uses the same mapping, so the list, this title and the filter must change together.
    switch (status) {
    case 0: return QStringLiteral("Produtos Enviados com Situação Fiscal Pendente!");
    case 1: return QStringLiteral("Produtos Enviados com Situação Fiscal Revisada!");
    default: return QStringLiteral("Produtos não Enviados para Correção Fiscal!");
    }
}

QString TFormStatusTributacaoProduto::Sql(int status)
{
    const QString base = QStringLiteral("SELECT codigo, nome, dttribut FROM estoque WHERE ");
    switch (status) {
    case 0: return base + QStringLiteral("flagtribut = 'P' ORDER BY nome");
    case 1: return base + QStringLiteral("flagtribut = 'R' ORDER BY nome");
    // Null, empty and blank-only flags count alike as not sent; COALESCE covers the null that trim
    // would pass through.
    default: return base + QStringLiteral("COALESCE(trim(flagtribut), '') = '' ORDER BY nome");
    }
}

TFormStatusTributacaoProduto::TFormStatusTributacaoProduto(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Relatório"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Status de Tributação de Produtos "), pnlCampos()));
    lay->addWidget(new QLabel(QStringLiteral("Informe o status e pressione \"Processar\"."), pnlCampos()));
    edtStatus = NovaLista(pnlCampos(), "edtStatus", {QStringLiteral("Pendente"), QStringLiteral("Revisado"), QStringLiteral("Não Enviado")});
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Status do Produto:"), edtStatus);
    lay->addLayout(f);
}

void TFormStatusTributacaoProduto::ProcessarRelat()
{
    // Read once and used for both the query and the title, so the heading fits the rows.
    const int status = edtStatus->currentIndex();
    if (SQL_Consulta(Sql(status), &tQry) == 0)
        Aviso(QStringLiteral("Sem registros encontrados!"));
    tQry.FieldByName(QStringLiteral("codigo")).SetDisplayLabel(QStringLiteral("Código"));
    tQry.FieldByName(QStringLiteral("nome")).SetDisplayLabel(QStringLiteral("Nome"));
    tQry.FieldByName(QStringLiteral("dttribut")).SetDisplayLabel(QStringLiteral("Data de Atualização"));
    SQL_Totaliza(Titulo(status), tQry);
}
