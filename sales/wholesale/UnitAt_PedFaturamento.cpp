/*
 * Turns wholesale orders into receivables and fiscal notes, prints their papers, and closes marked
 * orders in one go. Both forms work through the single shared sale behind ve_Venda:
 * ve_CarregaPedido fills it from the order code in a hidden grid cell, and the steps after it read
 * that sale, so the load has to come first. In the invoicing form the grid also carries the state
 * of the note, which ChecaRegistroNf refreshes and geranfe and btnImprimirClick test. In the
 * closing form processaF7 either closes an order directly or hands it to the consult form.
 */
#include "sales/wholesale/UnitAt_PedFaturamento.h"

#include "sales/documento/DadosFaturamentoPedido.h"
#include "sales/documento/GravacaoAtacado.h"

#include "sales/documento/Carga.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/NotaPedido.h"
#include "sales/wholesale/UnitAt_PedConsulta.h"

#include "finance/rotinas/UnitBoleto.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "fiscal/nfe/Tributos.h"
#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/EscolhaImpressora.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/TextosCampos.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A code other than B or O, an empty one included, reads as Faturamento. btnImprimirClick picks
// out these orders by the leading F in column 2, so a new label starting with F would fall under
// its note check too.
QString natureza(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("B")) return QStringLiteral("Bonificação");
    if (t == QLatin1String("O")) return QStringLiteral("Outros");
    return QStringLiteral("Faturamento");
}

QString dataHora(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yyyy hh:mm")); }

QLineEdit *vias(QWidget *p, const char *nome)
{
    auto *e = new QLineEdit(QStringLiteral("1"), p);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(1);
    e->setInputMask(QStringLiteral("9"));
    return e;
}

int numVias(const QLineEdit *e) { return StrToInt2(e->text()); }

} // namespace

// ---- invoicing list ------------------------------------------------------------

TFormAt_PedFaturamento::TFormAt_PedFaturamento(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormAt_PedFaturamento"));
    setWindowTitle(QStringLiteral("Faturamento"));
    SetNoTransaction(true);
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Faturamento de Pedidos de Venda"), pnlCampos()));
    lay->addWidget(new QLabel(QStringLiteral("O procedimento irá gerar as faturas (caso haja pagamento em Boleto), também a Nota "
                                             "Fiscal correspondente."),
                              pnlCampos()));
    auto *f = new QFormLayout;
    getViasBoleto = vias(pnlCampos(), "getViasBoleto");
    getViasNF = vias(pnlCampos(), "getViasNF");
    getViasOutros = vias(pnlCampos(), "getViasOutros");
    getViasCarne = vias(pnlCampos(), "getViasCarne");
    getViasCarne->setEnabled(tConfig::Liga(QStringLiteral("EcfEmitirCarne")));
    edtReducao = NovoEditNum(pnlCampos(), "edtReducao", 4);
    f->addRow(QStringLiteral("Boleto:"), getViasBoleto);
    f->addRow(QStringLiteral("Nota Fiscal:"), getViasNF);
    f->addRow(QStringLiteral("Outros:"), getViasOutros);
    f->addRow(QStringLiteral("Carnê:"), getViasCarne);
    f->addRow(QStringLiteral("Redução:"), edtReducao);
    lay->addLayout(f);
    auto *b = new QHBoxLayout;
    btnFaturar = new QPushButton(QStringLiteral("Faturar"), pnlCampos());
    btnFaturar->setObjectName(QStringLiteral("btnFaturar"));
    btnFaturar->setToolTip(QStringLiteral("Vincula os Pedidos a Nota Fiscal e gera as faturas no Contas a Receber."));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), pnlCampos());
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    b->addWidget(btnFaturar);
    b->addWidget(btnImprimir);
    lay->addLayout(b);
    status_ = NovoRotulo(this, "lblStatus");
    if (auto *l = layout()) l->addWidget(status_);
    if (auto *f7 = Controle<QWidget>(QStringLiteral("btnF7"))) f7->setVisible(false);
    // Cells are addressed by plain numbers: 4 is the value, 5 and 6 the note's number and
    // situation, and hidden 7, 8 and 9 hold the order's codigo, the note's code and its key.
    // Moving a column means changing those indexes as well.
    grid()->SetColunas({QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Natureza"), QStringLiteral("Cliente"),
                        QStringLiteral("Valor"), QStringLiteral("Nota Fiscal"), QStringLiteral("Situação NF-e"), QString(),
                        QStringLiteral("PK FC_NF"), QStringLiteral("NFE_KEY")});
    grid()->SetLarguras({65, 110, 90, 200, 70, 70, 85, 0, 0, 0});
    for (int c : {7, 8, 9}) grid()->setColumnHidden(c, true);
    AoClicarProtegido(btnFaturar, [this] { btnFaturarClick(); });
    AoClicarProtegido(btnImprimir, [this] { btnImprimirClick(); });
    // the list has no finishing step: a double click on it does nothing (the
    // base's would run the hidden F7 and start over with an empty list)
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
}

// Rebuilds the list from Pedidos on each show, so the caller fills that list beforehand. The row
// is added before ChecaRegistroNf runs, because that method reads the order's codigo from column
// 7.
void TFormAt_PedFaturamento::FormShow()
{
    TFormRegLancto::FormShow();
    {
        MsgStatusEscopo s(QStringLiteral("Aguarde..."));
        grid()->Limpar();
        for (int codigo : std::as_const(Pedidos)) {
            ve_CarregaPedido(codigo);
            const tve_Venda &v = ve_Venda();
            const QString pos = v.posicao.trimmed();
            // Orders in other positions are dropped without a message, so the list can be shorter
            // than Pedidos.
            if (pos != QLatin1String("A") && pos != QLatin1String("V")) continue;
            const int linha = grid()->Adicionar({QString::number(v.codOff), dataHora(v.emissao), natureza(v.tipo), v.cliente.nome,
                                                 CurrToStr2(v.valorTotal), QString(), QString(), QString::number(v.codigo),
                                                 QString(), QString()});
            ChecaRegistroNf(linha);
        }
    }
    AtuTotal();
    if (!grid()->Vazia()) grid()->SetRow(1);
}

void TFormAt_PedFaturamento::AtuTotal() { status_->setText(StatusTexto()); }

// Sums the text of the value column. RowCount includes the header, hence the minus one: with
// RowCount 4 and values of 10.00, 20.00 and 5.50 the text reports 3 records and 35.50. An empty
// list gives an empty text.
QString TFormAt_PedFaturamento::StatusTexto() const
{
    const int n = grid()->Vazia() ? 0 : grid()->RowCount() - 1;
    if (n == 0) return QString();
    Currency total;
    for (int l = 1; l <= n; ++l) total += StrToCurr2(grid()->Cells(4, l));
    return QStringLiteral(" Total em ") + QString::number(n) + QStringLiteral(" registro(s): ") + CurrToStr2(total);
}

// Blanks the note cells first and fills them only when a linked note is found and read, so blank
// cells after the call mean no note, and nothing lingers from an earlier check.
void TFormAt_PedFaturamento::ChecaRegistroNf(int linha)
{
    for (int c : {5, 6, 8, 9}) grid()->SetCells(c, linha, QString());
    const int nota = fisco_NfVinculada(StrToInt2(grid()->Cells(7, linha)), QStringLiteral("V"));
    if (nota <= 0) return;
    TQuery q;
    at_NotaDoFaturamento(nota, q);
    if (q.IsEmpty()) return;
    grid()->SetCells(5, linha, q.FieldByName(QStringLiteral("numero")).AsString().trimmed());
    grid()->SetCells(6, linha, TextoSituacaoNFe()(q.FieldByName(QStringLiteral("nfe_sit"))));
    grid()->SetCells(9, linha, q.FieldByName(QStringLiteral("nfe_key")).AsString().trimmed());
    grid()->SetCells(8, linha, QString::number(nota));
}

// Works on the sale now loaded. Slip orders get receivables here, carteira orders only while
// payment books are switched on; the rest pass through without them.
void TFormAt_PedFaturamento::geraReceber()
{
    const tve_Venda &v = ve_Venda();
    const bool carne = tConfig::Liga(QStringLiteral("EcfEmitirCarne"));
    if (!(v.pagtoBo || (v.pagtoCc && carne))) return;
    at_GeraReceberCarteira();
}

// Creates the note if the row has no number, then sends it if it has no key. Both choices come
// from the grid, so a second run on a row with number and key does nothing more, and one with a
// number but no key only goes through sending.
void TFormAt_PedFaturamento::geranfe(int linha)
{
    const tve_Venda &v = ve_Venda();
    const QString tipo = v.tipo.trimmed();
    if (tipo == QLatin1String("O")) return;
    if (tipo == QLatin1String("B") && tConfig::Liga(QStringLiteral("NaoGeraNFeBonificacao"))) return;
    // Copied by value because v refers to the shared sale, which each ve_CarregaPedido call
    // refills.
    const int codigo = v.codigo;
    // The cells may be older than the database, so they are read again before deciding to create a
    // note.
    ChecaRegistroNf(linha);
    if (grid()->Cells(5, linha).isEmpty()) {
        if (consulta_)
            consulta_->GerarNfe(codigo, false, edtReducao->Valor());
        else
            GerarNfePedido(codigo, false, edtReducao->Valor());
        // Picks up the code of the note just created; without this, column 8 would still be blank
        // and the sending below would be skipped.
        ChecaRegistroNf(linha);
    }
    const int nota = StrToInt2(grid()->Cells(8, linha));
    if (nota > 0 && grid()->Cells(9, linha).isEmpty()) {
        const QString arquivo = ComBarra(DiretorioTemp()) + QStringLiteral("nf_rom.txt");
        if (GanchosNf().GerarNFeTxt) GanchosNf().GerarNFeTxt(nota, arquivo);
        if (QFile::exists(arquivo) && GanchosNf().EnviarNFe) GanchosNf().EnviarNFe(nota, arquivo, true);
        ChecaRegistroNf(linha);
    }
}

// Finishes each row before the next one: load, receivables with position, then the note. An
// exception at row 3 leaves the work already done for rows 1 and 2 in place.
void TFormAt_PedFaturamento::btnFaturarClick()
{
    if (!MsgPergunta(QStringLiteral("O procedimento vincula os Pedidos a uma Nota Fiscal e gera as faturas no Contas a Receber.\n"
                                    "Obs.: A operação não poderá ser desfeita.\n\nTem certeza de que deseja continuar?")))
        Abort();
    {
        MsgStatusEscopo s;
        const int n = grid()->Vazia() ? 0 : grid()->RowCount() - 1;
        for (int l = 1; l <= n; ++l) {
            MsgStatus(QStringLiteral("Aguarde..."));
            grid()->SetRow(l);
            ve_CarregaPedido(StrToInt2(grid()->Cells(7, l)));
            {
                // Receivables and the new position share one transaction, so an order is not
                // marked as invoiced without its receivables, nor the other way round.
                EmTransacao([&] {
                    geraReceber();
                    at_MarcaPedidoFaturado(ve_Venda().codigo);
                });
            }
            // Runs outside that transaction: trouble with the note leaves receivables and position
            // standing.
            geranfe(l);
        }
    }
    Alo(QStringLiteral("Concluído."));
    if (!grid()->Vazia()) grid()->SetRow(1);
}

// Refreshes the note cells of the whole list before asking for the options, then reloads and
// prints row by row.
void TFormAt_PedFaturamento::btnImprimirClick()
{
    const int n = grid()->Vazia() ? 0 : grid()->RowCount() - 1;
    QString semNota;
    for (int l = 1; l <= n; ++l) {
        ChecaRegistroNf(l);
        // Only Faturamento rows must have both a note code and a key; bonus and other orders may
        // go on without them. The message pads the number to six digits, 123 becoming 000123.
        if (grid()->Cells(2, l).startsWith(QLatin1Char('F')) && (grid()->Cells(8, l).isEmpty() || grid()->Cells(9, l).isEmpty()))
            semNota += QStringLiteral("   Pedido nº ") + QStringLiteral("%1").arg(StrToInt2(grid()->Cells(0, l)), 6, 10, QLatin1Char('0')) +
                       QStringLiteral("\n");
    }
    if (!semNota.isEmpty()) Aviso(QStringLiteral("Há registro de Pedido Faturado sem Nota Fiscal vinculada.\n\n") + semNota);
    const bool carne = tConfig::Liga(QStringLiteral("EcfEmitirCarne"));
    // The choice counts from 0, while the captions count from 1: 0 prints everything, 1 the note
    // or order sheet, 2 the slips or payment books.
    const int opcao = EscolheOpcao(QStringLiteral("Opções para Impressão"),
                                   {QStringLiteral("&1.Geral"), QStringLiteral("&2.Pedidos (NF)"),
                                    carne ? QStringLiteral("&3.Boletos/Carnês") : QStringLiteral("&3.Boletos")},
                                   0);
    if (opcao < 0 || opcao > 2) Aviso(QStringLiteral("Opção inválida ou não informada."));
    QString impressora;
    if (!EscolheImpressora(impressora)) Aviso(QStringLiteral("Abortado."));
    BoletosPreparados() = 0;
    for (int l = 1; l <= n; ++l) {
        ve_CarregaPedido(StrToInt2(grid()->Cells(7, l)));
        const tve_Venda &v = ve_Venda();
        const QString chave = grid()->Cells(9, l).trimmed();
        // The key decides the paper: a row with one prints its DANFE, a row without one the order
        // sheet. A copy count of 0 still gives one DANFE, through std::max, but no order sheet.
        if (opcao == 0 || opcao == 1) {
            // the DANFE goes straight to the printer chosen above
            for (int i = 0; !chave.isEmpty() && i < std::max(1, numVias(getViasNF)); ++i) {
                AmbienteNFe().ImpressoraDanfe = impressora;
                ImprimirDanfeNFe(chave, false, true, false);
            }
            for (int i = 0; chave.isEmpty() && i < numVias(getViasOutros); ++i) at_ImprimirPedido(v.codigo, false);
        }
        if (opcao == 0 || opcao == 2) {
            // Slip comes before payment book when an order has both flags, and an order with
            // neither prints nothing here.
            if (v.pagtoBo) {
                TQuery b;
                at_BancoDoCliente(v.cliente.codigo, b);
                QString banco = b.IsEmpty() ? QString() : b.FieldByName(QStringLiteral("at_banco")).AsString().trimmed();
                if (banco.isEmpty()) banco = QStringLiteral("0");
                // Each copy is prepared and issued as a pair, so three copies mean three rounds,
                // and a count of 0 still issues one. The payment book below has no such minimum.
                for (int i = 0; i < std::max(1, numVias(getViasBoleto)); ++i) {
                    PrepararBoletosProcesso(banco, v.codigo);
                    EmitirBoletosPreparados(false);
                }
            } else if (v.pagtoCc && carne) {
                TQuery q;
                at_ReceberParaBoletos(v.codigo, q);
                if (q.IsEmpty()) Aviso(QStringLiteral("Registro de débito para a venda selecionada não encontrado."));
                for (int i = 0; i < numVias(getViasCarne); ++i) ImprimirCarne(q, false);
            }
        }
    }
    Alo(QStringLiteral("Concluído."));
    if (!grid()->Vazia()) grid()->SetRow(1);
}

// ---- batch closing -------------------------------------------------------------

TFormAt_PedFechtoEmLote::TFormAt_PedFechtoEmLote(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormAt_PedFechtoEmLote"));
    setWindowTitle(QStringLiteral("Fechamento de Pedidos Em Lote"));
    SetNoTransaction(true);
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Fechamento de Pedidos de Venda Em Lote"), pnlCampos()));
    auto *texto = new QLabel(QStringLiteral("O procedimento irá fechar os Pedidos de venda selecionados na forma de pagamento informada "
                                            "no Pedido. Pedidos que não estiverem nas espécies Dinheiro, Carteira ou Boleto e/ou houver "
                                            "mais de uma forma de pagamento marcada abrirá a tela de fechamento para fechar manualmente."),
                             pnlCampos());
    texto->setWordWrap(true);
    lay->addWidget(texto);
    auto *b = new QHBoxLayout;
    btnSelec = new QPushButton(QStringLiteral("Selecionar"), pnlCampos());
    btnSelec->setObjectName(QStringLiteral("btnSelec"));
    btnSelecTodos = new QPushButton(QStringLiteral("Selecionar Todos"), pnlCampos());
    btnSelecTodos->setObjectName(QStringLiteral("btnSelecTodos"));
    b->addWidget(btnSelec);
    b->addWidget(btnSelecTodos);
    lay->addLayout(b);
    if (auto *f3 = Controle<QWidget>(QStringLiteral("btnF3"))) f3->setVisible(false);
    // Here the order's codigo sits in column 9, not 7 as in the invoicing list. Column 10 is the
    // mark: "Sim" selects the row for closing, blank leaves it out.
    grid()->SetColunas({QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Natureza"), QStringLiteral("Cliente"),
                        QStringLiteral("Valor"), QStringLiteral("N° nota"), QString(), QStringLiteral("Plano de Venda"), QString(),
                        QString(), QStringLiteral("Selecionado")});
    grid()->SetLarguras({65, 110, 80, 200, 50, 80, 0, 120, 0, 0, 60});
    for (int c : {6, 8, 9}) grid()->setColumnHidden(c, true);
    connect(btnSelec, &QPushButton::clicked, this, [this] { btnSelecClick(); });
    connect(btnSelecTodos, &QPushButton::clicked, this, [this] { btnSelecTodosClick(); });
    // a double click marks the row, as "Selecionar" does; it never starts the closing
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnSelecClick(); }); });
}

// The caller loads the order first. The row goes both to linhas_ and to the grid; its fields must
// follow the order of SetColunas, and the last one is blank so that the row starts unselected.
void TFormAt_PedFechtoEmLote::AdicionaPedidoCarregado(const QString &nota)
{
    const tve_Venda &v = ve_Venda();
    linhas_ << QStringList{QString::number(v.codOff), dataHora(v.emissao), natureza(v.tipo), v.cliente.nome, CurrToStr2(v.valorTotal),
                           nota, QString(), v.plano.nome, QString::number(v.plano.codigo), QString::number(v.codigo), QString()};
    grid()->Adicionar(linhas_.last());
}

// The base starts a new document on show; the rows handed before stay.
void TFormAt_PedFechtoEmLote::FormShow()
{
    TFormRegLancto::FormShow();
    // Marks are written only to the grid, not to linhas_, so rows put back here come up
    // unselected.
    for (const QStringList &l : std::as_const(linhas_)) grid()->Adicionar(l);
}

int TFormAt_PedFechtoEmLote::Linhas() const { return grid()->Vazia() ? 0 : grid()->RowCount() - 1; }

void TFormAt_PedFechtoEmLote::btnSelecClick()
{
    const int l = grid()->Row();
    if (l < 1 || l > Linhas()) return;
    grid()->SetCells(10, l, grid()->Cells(10, l).trimmed() == QLatin1String("Sim") ? QString() : QStringLiteral("Sim"));
}

// Alternates on its own flag, not on the marks in the grid: the first press marks all rows and the
// second clears them, even if single rows were changed in between.
void TFormAt_PedFechtoEmLote::btnSelecTodosClick()
{
    todos_ = todos_ == 0 ? 1 : 0;
    for (int l = 1; l <= Linhas(); ++l) grid()->SetCells(10, l, todos_ == 1 ? QStringLiteral("Sim") : QString());
}

void TFormAt_PedFechtoEmLote::processaF7()
{
    if (!MsgPergunta(QStringLiteral("O procedimento fechará os Pedidos e irá gerar as faturas no Contas a Receber.\n"
                                    "Obs.: A operação não poderá ser desfeita.\n\nTem certeza de que deseja continuar?")))
        Abort();
    // The destructor clears the status and refreshes the consult on each way out of the method, an
    // exception halfway included, when some orders may already be closed. It swallows errors of
    // the refresh because an exception leaving a destructor ends the program.
    struct Final
    {
        TFormAt_PedFechtoEmLote *f;
        ~Final()
        {
            MsgStatus();
            if (f->consulta_) {
                try {
                    f->consulta_->refreshInterno();
                } catch (...) {
                }
            }
        }
    } final{this};
    for (int l = 1; l <= Linhas(); ++l) {
        if (grid()->Cells(10, l).trimmed() != QLatin1String("Sim")) continue;
        MsgStatus(QStringLiteral("Aguarde..."));
        grid()->SetRow(l);
        const int codigo = StrToInt2(grid()->Cells(9, l));
        ve_CarregaPedido(codigo);
        const tve_Venda &v = ve_Venda();
        // conta ends at 1 only for cash, carteira or slip alone, the kinds closed directly. Cash
        // alone gives 1, cash plus slip gives 2, cheque alone gives 2 because cheque, card and
        // credit add two at once, and no kind gives 0. Unless it is 1, especie is not used.
        int conta = 0;
        QString especie;
        if (v.pagtoDn) { especie = QStringLiteral("DN"); ++conta; }
        if (v.pagtoCc) { especie = QStringLiteral("CC"); ++conta; }
        if (v.pagtoBo) { especie = QStringLiteral("BO"); ++conta; }
        if (v.pagtoCh || v.pagtoCt || v.pagtoCr) conta += 2;
        if (conta != 1) {
            const int anterior = SessaoAtual().codFilial;
            const bool semCupom = tConfig::dev_SemCupom();
            // Puts the session's branch and the coupon flag back when the block ends, by continue
            // or by exception, so the next row starts from the same state.
            struct Restaura
            {
                int filial;
                bool semCupom;
                ~Restaura()
                {
                    if (SessaoAtual().codFilial != filial) {
                        SessaoAtual().codFilial = filial;
                        tAmbiente::Instancia().CarregaFilial(filial);
                    }
                    tConfig::SetDev_SemCupom(semCupom);
                }
            } restaura{anterior, semCupom};
            // Manual closing runs under the order's own branch; a codFil of 0 keeps the session's.
            // Session code and environment change together so that they agree.
            if (v.codFil > 0 && v.codFil != anterior) {
                SessaoAtual().codFilial = v.codFil;
                tAmbiente::Instancia().CarregaFilial(v.codFil);
            }
            tConfig::SetDev_SemCupom(false);
            if (consulta_) {
                // Only EAbort is absorbed, so giving up on one order moves on to the next row;
                // another exception ends the batch.
                try {
                    consulta_->fecharPed(codigo, true);
                } catch (const EAbort &) {
                    // leaving the counter closing unfinished leaves the order invoiced
                }
            }
            continue;
        }
        // one order, one transaction: payment row, position and receivables
        at_FechaPedidoEmLote(codigo, especie);
    }
    Alo(QStringLiteral("Concluído."));
    close();
}
