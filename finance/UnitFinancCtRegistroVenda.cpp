/*
 * Finds card payments that have no card record yet, lets the user complete them and registers the
 * completed ones. The search fills a grid that serves as the working store, with hidden columns
 * carrying data for later steps. F6 copies the current line into an entry dialog and, if that is
 * accepted, copies the answers back to the grid. Nothing is registered until F7, which goes
 * through the lines inside a single EmTransacao() call. While a result is on screen the filter
 * panel stays disabled, and that state also decides whether closing leaves the window or just
 * returns to the filters.
 */
#include "finance/UnitFinancCtRegistroVenda.h"

#include "finance/rotinas/DadosCartoes.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/db/EmTransacao.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// These are grid column positions, so their order must match both the titles passed to
// SetColunas() and the values passed to Adicionar(). A column inserted in one place only would
// shift the data that F6 and F7 read.
enum Col { cData, cVenda, cCaixa, cValor, cLote, cAutorizacao, cParcelas, cAdm, cNome, cOperador, cTaxa, cNDias, cCondicao, cVendedor };

QString loteDaData(const QDate &d)
{
    // Builds year, month and day with two digits each, padded with zeros: day 7 of month 3 of 2024
    // gives 24, 03 and 07, so the batch is "240307".
    return QStringLiteral("%1%2%3").arg(d.year() - 2000, 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace

// ---- Lançamento ------------------------------------------------------------------

TFormFinancCtRegistroVendaLancto::TFormFinancCtRegistroVendaLancto(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormFinancCtRegistroVendaLancto"));
    setWindowTitle(QStringLiteral("Lançamento"));
    auto *form = new QFormLayout(this);
    lblVenda = NovoRotulo(this, "lblVenda");
    lblCaixa = NovoRotulo(this, "lblCaixa");
    lblData = NovoRotulo(this, "lblData");
    lblValor = NovoRotulo(this, "lblValor");
    lblLote = NovoRotulo(this, "lblLote");
    lblTaxa = NovoRotulo(this, "lblTaxa");
    lblNome = NovoRotulo(this, "lblNome");
    lblNDias = NovoRotulo(this, "lblNDias");
    // The number of days is looked up along with the rate and stored in this label, but isn't
    // shown to the user.
    lblNDias->setVisible(false);
    edtAutorizacao = NovoEditDigitos(this, "edtAutorizacao", 8);
    edtParcelas = NovoEditDigitos(this, "edtParcelas", 8);
    edtModalidade = NovoEditDigitos(this, "edtModalidade", 8);
    // The filter lets the form notice when the user leaves the field, which is when the name and
    // rate are looked up.
    edtModalidade->installEventFilter(this);
    LinhasDeFormulario(form, {{QStringLiteral("Nº Venda:"), lblVenda},
                              {QStringLiteral("Nº Caixa:"), lblCaixa},
                              {QStringLiteral("Data:"), lblData},
                              {QStringLiteral("Valor:"), lblValor},
                              {QStringLiteral("Lote:"), lblLote},
                              {QStringLiteral("Autorização:"), edtAutorizacao},
                              {QStringLiteral("Parc.:"), edtParcelas}});
    auto *mod = new QHBoxLayout();
    mod->addWidget(edtModalidade);
    mod->addWidget(lblNome, 1);
    form->addRow(QStringLiteral("Modalidade:"), mod);
    form->addRow(QStringLiteral("Taxa (%):"), lblTaxa);
    form->addRow(QString(), lblNDias);
    auto *botoes = new QHBoxLayout();
    auto *salvar = NovoBotao(this, "btnSalvar", "Salvar");
    auto *cancelar = NovoBotao(this, "btnCancelar", "Cancelar");
    botoes->addStretch();
    botoes->addWidget(salvar);
    botoes->addWidget(cancelar);
    form->addRow(botoes);
    connect(salvar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnSalvarClick(); }); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormFinancCtRegistroVendaLancto::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtModalidade && SaidaDoControle(e)) ExecutaProtegido([this] { edtModalidadeExit(); });
    // The event is passed on after the lookup and not swallowed, so leaving the field goes on as
    // usual.
    return TFormPadrao::eventFilter(o, e);
}

void TFormFinancCtRegistroVendaLancto::FormShow()
{
    TFormPadrao::FormShow();
    // the batch is always the payment's date
    lblLote->setText(loteDaData(QDate::fromString(lblData->text().section(u' ', 0, 0), QStringLiteral("dd/MM/yyyy"))));
}

void TFormFinancCtRegistroVendaLancto::edtModalidadeExit()
{
    const int cod = StrToInt2(edtModalidade->text());
    // The old results are cleared before anything is checked, so an empty, zero or unknown code
    // leaves blanks instead of the name and rate of the previous modality.
    lblNome->clear();
    lblTaxa->clear();
    lblNDias->clear();
    if (cod <= 0) return;
    TQuery q;
    fin_TaxaDaAdministradora(cod, q);
    if (q.IsEmpty()) return;
    lblNome->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    lblTaxa->setText(CurrToStr2(q.FieldByName(QStringLiteral("taxa")).AsCurrency()));
    lblNDias->setText(QString::number(q.FieldByName(QStringLiteral("ndias")).AsInteger()));
}

void TFormFinancCtRegistroVendaLancto::btnSalvarClick()
{
    // Saving can be triggered while the focus is still in the modality field, so the lookup is
    // repeated here. The name and rate that btnF6Click() copies back then belong to the code being
    // saved.
    edtModalidadeExit();
    VerificaEdits({edtAutorizacao, edtParcelas, edtModalidade},
                  {QStringLiteral("Autorização"), QStringLiteral("Parcela"), QStringLiteral("Administradora")});
    accept();
}

// ---- Registros de Venda ---------------------------------------------------------------

TFormFinancCtRegistroVenda::TFormFinancCtRegistroVenda(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormFinancCtRegistroVenda"));
    setWindowTitle(QStringLiteral("Registros de Venda"));
    // With these hints the title bar has a caption but no close button, which leaves "Fechar" as
    // the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *lay = new QVBoxLayout(this);
    pnlFiltro = NovoControle<QWidget>(this, "pnlFiltro");
    auto *f = new QHBoxLayout(pnlFiltro);
    NovoPeriodo(pnlFiltro, edtDt1, "edtDt1", edtDt2, "edtDt2");
    cbxOrdem = NovaLista(pnlFiltro, "cbxOrdem", {QStringLiteral("Data"), QStringLiteral("Valor")});
    cbxFiltro = NovaLista(pnlFiltro, "cbxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Operador")});
    lblCodigo = new QLabel(QStringLiteral("Código:"), pnlFiltro);
    edtCodigo = NovoEditDigitos(pnlFiltro, "edtCodigo", 6);
    edtCodigo->installEventFilter(this);
    lblUsuario = NovoRotulo(pnlFiltro, "lblUsuario");
    btnPesquisar = NovoBotao(pnlFiltro, "btnPesquisar", "Pesquisar");
    CelulasEmLinha(f, pnlFiltro, {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                                  {QStringLiteral("Ordenar por:"), {cbxOrdem}},
                                  {QStringLiteral("Filtro:"), {cbxFiltro, lblCodigo, edtCodigo, lblUsuario}},
                                  {{}, {btnPesquisar}}});
    lay->addWidget(pnlFiltro);
    auto *grupo = new QGroupBox(QStringLiteral(" Registros "), this);
    auto *g = new QVBoxLayout(grupo);
    grid = NovoControle<tGrade>(grupo, "grid");
    grid->SetColunas({QStringLiteral("Data"), QStringLiteral("Nº Venda"), QStringLiteral("Nº Caixa"), QStringLiteral("Valor"),
                      QStringLiteral("Lote"), QStringLiteral("Autorização"), QStringLiteral("Parcelas"), QStringLiteral("Adm."),
                      QStringLiteral("Nome"), QStringLiteral("Operador"), QStringLiteral("Taxa"), QStringLiteral("Nº Dias"),
                      QStringLiteral("Condicao Pagto"), QStringLiteral("Vendedor")});
    // Hidden columns still hold their values: the rate is exchanged with the entry dialog, and the
    // payment condition and seller are passed to RegistrarVendaCartao().
    for (int c : {int(cTaxa), int(cNDias), int(cCondicao), int(cVendedor)}) grid->setColumnHidden(c, true);
    grid->ExpandirColuna(cNome);
    g->addWidget(grid);
    auto *botoes = new QHBoxLayout();
    auto *f6 = NovoBotao(grupo, "btnF6", "F6 - Selecionar");
    auto *f7 = NovoBotao(grupo, "btnF7", "F7 - Finalizar");
    auto *fechar = NovoBotao(grupo, "btnFechar", "Fechar");
    botoes->addWidget(f6);
    botoes->addWidget(f7);
    botoes->addStretch();
    botoes->addWidget(fechar);
    g->addLayout(botoes);
    lay->addWidget(grupo, 1);
    const auto mostraCodigo = [this] {
        const bool op = cbxFiltro->currentIndex() == 1;
        lblCodigo->setVisible(op);
        edtCodigo->setVisible(op);
        lblUsuario->setVisible(op);
    };
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, mostraCodigo);
    // The signal fires only on a change, so the code controls are hidden here for the initial
    // "Nenhum".
    mostraCodigo();
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    connect(f6, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    connect(f7, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF7Click(); }); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    grid->installEventFilter(this);
}

bool TFormFinancCtRegistroVenda::eventFilter(QObject *o, QEvent *e)
{
    // Enter on the grid selects the line, as F6 does
    if (o == grid && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            ExecutaProtegido([this] { btnF6Click(); });
            // Returning true consumes the key, so the grid doesn't also apply its own handling of
            // Enter.
            return true;
        }
    }
    return TFormPadrao::eventFilter(o, e);
}

void TFormFinancCtRegistroVenda::edtCodigoExit()
{
    lblUsuario->clear();
    const int cod = StrToInt2(edtCodigo->text());
    if (cod <= 0) return;
    TQuery q;
    fin_NomeDoUsuarioCartao(cod, q);
    if (!q.IsEmpty()) lblUsuario->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

void TFormFinancCtRegistroVenda::btnPesquisarClick()
{
    const bool operador = cbxFiltro->currentIndex() == 1;
    QList<QWidget *> exigidos{edtDt1, edtDt2};
    QStringList rotulos{QStringLiteral("Data Inicial"), QStringLiteral("Data Final")};
    // The operator code is required only when that filter is chosen; the two dates are required in
    // both cases.
    if (operador) { exigidos << edtCodigo; rotulos << QStringLiteral("Código"); }
    VerificaEdits(exigidos, rotulos);
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    // The left join with icartao plus "i.valor IS NULL" keeps the payments that found no card
    // record with a value. The other left joins keep a payment even if its sale, order, user or
    // administrator is missing; those columns then come back null. Since processo and flag_gr1 are
    // compared as text, the codes on the other side are converted to text, for v.codigo and
    // i.nvenda through the database dialect.
    QString sql = QStringLiteral(
        "SELECT m.data, m.processo, m.ncaixa, m.valor, m.coduser, u.nome AS usuario, m.flag_gr1, a.nome AS admnome, "
        "a.taxa, a.ndias, v.condicao, p.funario FROM movpdv m "
        "LEFT JOIN venda v ON m.processo = %1 "
        "LEFT JOIN at_pedido p ON p.nvenda = v.codigo "
        "LEFT JOIN icartao i ON m.processo = %2 "
        "LEFT JOIN usuario u ON u.codigo = m.coduser "
        "LEFT JOIN admc a ON CAST(a.codigo AS VARCHAR(10)) = TRIM(m.flag_gr1) "
        "WHERE m.especie = 'CT' AND i.valor IS NULL AND m.data BETWEEN :d1 AND :d2 AND m.codfil = :f")
                      .arg(Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")),
                           Dados().dialeto().comoTextoDeColuna(QStringLiteral("i.nvenda")));
    // The payment date carries a time, so the period runs from 00:00:00 of the first day to
    // 23:59:59 of the last. With midnight at both ends, payments made during the last day would be
    // missed.
    ParametrosSql p{{QStringLiteral("d1"), QDateTime(edtDt1->Data(), QTime(0, 0))},
                    {QStringLiteral("d2"), QDateTime(edtDt2->Data(), QTime(23, 59, 59))},
                    {QStringLiteral("f"), SessaoAtual().codFilial}};
    // The extra condition has to be added before the ORDER BY below, because it extends the WHERE
    // clause at the end of the text.
    if (operador) CondicaoIgual(sql, p, u"m.coduser", u"u", StrToInt2(edtCodigo->text()));
    sql += cbxOrdem->currentIndex() == 1 ? QStringLiteral(" ORDER BY m.valor, m.data") : QStringLiteral(" ORDER BY m.data");
    TQuery q;
    SQL_Consulta(sql, p, &q);
    grid->Limpar();
    for (q.First(); !q.Eof(); q.Next()) {
        auto t = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
        // Batch, authorization and instalments start empty and are filled through F6. An
        // authorization that is still empty is how F7 recognises a line that hasn't been
        // completed.
        grid->Adicionar({q.FieldByName(QStringLiteral("data")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                         t("processo"), t("ncaixa"), CurrToStr2(q.FieldByName(QStringLiteral("valor")).AsCurrency()), QString(),
                         QString(), QString(), t("flag_gr1"), t("admnome"), t("coduser") + QStringLiteral(".") + t("usuario"),
                         CurrToStr2(q.FieldByName(QStringLiteral("taxa")).AsCurrency()), t("ndias"), t("condicao"), t("funario")});
    }
    if (grid->Vazia()) {
        MsgStatus();
        Aviso(QStringLiteral("Movimento não encontrado."));
    }
    pnlFiltro->setEnabled(false);
    grid->Primeiro();
    grid->setFocus();
}

void TFormFinancCtRegistroVenda::btnF6Click()
{
    if (grid->Vazia()) return;
    const int r = grid->Row();
    // The dialog is loaded from the grid and not from the database, so pressing F6 again on a
    // completed line brings back the earlier answers for correction.
    TFormFinancCtRegistroVendaLancto d(this);
    d.lblData->setText(grid->Cells(cData, r));
    d.lblVenda->setText(grid->Cells(cVenda, r));
    d.lblCaixa->setText(grid->Cells(cCaixa, r));
    d.lblValor->setText(grid->Cells(cValor, r));
    d.lblLote->setText(grid->Cells(cLote, r));
    d.edtAutorizacao->setText(grid->Cells(cAutorizacao, r));
    d.edtParcelas->setText(grid->Cells(cParcelas, r));
    d.edtModalidade->setText(grid->Cells(cAdm, r));
    d.lblNome->setText(grid->Cells(cNome, r));
    d.lblTaxa->setText(grid->Cells(cTaxa, r));
    // Cancelling leaves the grid line as it was, since the answers are copied back only from here
    // on.
    if (Dialogos::Executa(d) != QDialog::Accepted) return;
    grid->SetCells(cLote, r, d.lblLote->text());
    grid->SetCells(cAutorizacao, r, d.edtAutorizacao->text().trimmed());
    grid->SetCells(cParcelas, r, d.edtParcelas->text().trimmed());
    grid->SetCells(cAdm, r, d.edtModalidade->text().trimmed());
    grid->SetCells(cNome, r, d.lblNome->text());
    grid->SetCells(cTaxa, r, d.lblTaxa->text());
}

void TFormFinancCtRegistroVenda::btnF7Click()
{
    if (grid->Vazia()) return;
    if (!pergunta(QStringLiteral("Dados OK?"))) return;
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, processando atualização..."));
    {
        EmTransacao([&] {
            // Data lines are counted from 1, so the last one is RowCount() - 1.
            for (int r = 1; r < grid->RowCount(); ++r) {
                const QString autorizacao = grid->Cells(cAutorizacao, r).trimmed();
                // A line without an authorization is skipped without an error. Nothing is
                // registered for it here, so it can turn up again in a later search.
                if (autorizacao.isEmpty()) continue;
                // The cell holds "dd/MM/yyyy hh:mm:ss"; the time is cut off because the format
                // given to fromString() covers the date alone.
                const QDate data = QDate::fromString(grid->Cells(cData, r).section(u' ', 0, 0), QStringLiteral("dd/MM/yyyy"));
                // Grid cells are text, so each value is converted back here: the batch "240307"
                // becomes the number 240307. The operator recorded is the user of the current
                // session, not the one shown on the line.
                RegistrarVendaCartao(StrToInt2(grid->Cells(cVenda, r)), StrToInt2(grid->Cells(cLote, r)), autorizacao, data,
                                     StrToInt2(grid->Cells(cAdm, r)), StrToCurr2(grid->Cells(cValor, r)),
                                     grid->Cells(cCondicao, r).trimmed(), StrToInt2(grid->Cells(cParcelas, r)),
                                     StrToInt2(grid->Cells(cVendedor, r)), SessaoAtual().codUsuario);
            }
        });
    }
    // Clearing the result first enables the filter panel again, so FormCloseQuery() no longer sees
    // a pending result when the window closes.
    limpaResultado();
    accept();
}

void TFormFinancCtRegistroVenda::limpaResultado()
{
    grid->Limpar();
    pnlFiltro->setEnabled(true);
}

bool TFormFinancCtRegistroVenda::FormCloseQuery()
{
    // the first close leaves the result and goes back to the filters
    if (!pnlFiltro->isEnabled()) {
        // This discards the answers typed since the search, as they exist only in the grid. It
        // also enables the filter panel, so the next close gets past the test above and returns
        // true.
        limpaResultado();
        edtDt1->setFocus();
        return false;
    }
    return true;
}
