/*
 * Lists special orders in a grid and acts on the current row. btnPesquisarClick builds one SQL
 * statement from the period, situation and filter; tQryAfterOpen then labels the columns and hides
 * those that serve the colours and buttons. Settling and cancelling check the row's status, ask
 * for a supervisor, and read the order again from the database before writing, since the grid may
 * be out of date. Purchasing, delivery and balance screens are reached through functions held in a
 * shared TelasEncomenda, which may still be empty. Checks end a method through Aviso, and the code
 * after each one counts on it not returning.
 */
#include "sales/pedidos/UnitVndEncomenda.h"

#include "sales/documento/NomesCadastro.h"

#include "sales/documento/Encomendas.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/db/EmTransacao.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The single set of installed screens, shared by all windows of this class. As a static inside a
// function it is built on first use, so it is ready however early a library installs its screens.
TelasEncomenda &telas()
{
    static TelasEncomenda t;
    return t;
}

// The values are the positions in cbxFiltro and also the indexes of the filtros array in
// btnPesquisarClick. A new filter needs its place in all three, in the same order.
enum Filtro { fNenhum, fCliente, fVenda, fMercadoria, fDav, fEntrega };

} // namespace

// Replaces the whole set. To add one screen, take the copy from TelasEncomendaInstaladas, change
// that member and pass it back; a fresh struct would drop the screens already installed.
void SetTelasEncomenda(TelasEncomenda t) { telas() = std::move(t); }
TelasEncomenda TelasEncomendaInstaladas() { return telas(); }

QColor CorEncomenda(const QString &status, bool comCompra)
{
    // The purchase flag matters for pending orders alone; a cancelled one is red with or without a
    // purchase.
    if (status == QLatin1String("P")) return comCompra ? QColor(Qt::darkGreen) : QColor(Qt::blue);
    if (status == QLatin1String("C")) return QColor(Qt::red);
    return {};
}

TFormVndEncomenda::TFormVndEncomenda(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndEncomenda"));
    setWindowTitle(QStringLiteral("Gerenciamento de Encomenda"));
    tQry.CampoChave = QStringLiteral("codigo");
    SetTituloRelatorio(QStringLiteral("Itens Pendentes em Pedido"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Itens Pendentes em Pedido"), p), 0, 0, 1, 4);
    PeriodoNaGrade(g, 1, 0, edtData1, "edtData1", edtData2, "edtData2");
    cbxSituacao = ListaNaGrade(g, 1, 3, QStringLiteral("Situação Venda:"), "cbxSituacao",
                               {QStringLiteral("Geral"), QStringLiteral("Pendente"), QStringLiteral("Fechado"),
                                QStringLiteral("Cancelado ")});
    cbxFiltro = ListaNaGrade(g, 1, 5, QStringLiteral("Filtro:"), "cbxFiltro",
                             {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Nº Venda"),
                              QStringLiteral("Mercadoria"), QStringLiteral("DAV/Pré-Venda"), QStringLiteral("Entrega")});
    const LinhaDeCodigo codigo = CodigoNaGrade(g, 2, 0, "lblFiltro", "edtCodigo", 7, "lblNome", 3);
    lblFiltro = codigo.rotulo;
    edtCodigo = codigo.codigo;
    lblNome = codigo.nome;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(btnPesquisar, 2, 6);
    auto *barra = new QHBoxLayout;
    struct Botao { const char *nome, *dica; void (TFormVndEncomenda::*acao)(); };
    const Botao botoes[] = {{"btnFinalizar", "Encerrar Encomenda.", &TFormVndEncomenda::btnFinalizarClick},
                            {"btnVisualizarVenda", "Visualizar Venda.", &TFormVndEncomenda::btnVisualizarVendaClick},
                            {"btnPedidoCompra", "Gerar pedido de compra.", &TFormVndEncomenda::btnPedidoCompraClick},
                            {"btnCotacao", "Gerar cotação.", &TFormVndEncomenda::btnCotacaoClick},
                            {"btnVisualizarEntrega", "Visualizar Entrega.", &TFormVndEncomenda::btnVisualizarEntregaClick},
                            {"btnSaldo", "Ver Composição do Saldo Total.", &TFormVndEncomenda::btnSaldoClick},
                            {"btnCancelar", "Cancelar Encomenda.", &TFormVndEncomenda::btnCancelarClick}};
    for (const Botao &b : botoes) {
        auto *btn = new QPushButton(QString::fromUtf8(b.dica), this);
        btn->setObjectName(QString::fromLatin1(b.nome));
        btn->setToolTip(QString::fromUtf8(b.dica));
        btn->setAutoDefault(false);
        barra->addWidget(btn);
        // The method pointer is copied for the lambda, because b and botoes are locals that are
        // gone by the time a button is clicked.
        const auto acao = b.acao;
        connect(btn, &QPushButton::clicked, this, [this, acao] { ExecutaProtegido([this, acao] { (this->*acao)(); }); });
    }
    g->addLayout(barra, 3, 0, 1, 7);
    AoClicarProtegido(btnPesquisar, [this] { btnPesquisarClick(); });
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, [this] { cbxFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    // The colour comes from the row being painted, read by its number through Bruto, and not from
    // the current record. If either column is absent, an invalid colour is returned, the same
    // result as for an order that needs no colour.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const TField *st = ds.FindField(QStringLiteral("status"));
        const TField *cp = ds.FindField(QStringLiteral("comcompra"));
        if (!st || !cp) return QColor();
        const int cs = ds.FieldNames().indexOf(st->FieldName()), cc = ds.FieldNames().indexOf(cp->FieldName());
        return CorEncomenda(ds.Bruto(linha, cs).toString().trimmed(), ds.Bruto(linha, cc).toString().trimmed() == QLatin1String("S"));
    });
    edtData1->SetData(QDate::currentDate());
    edtData2->SetData(QDate::currentDate());
    // Setting up the list does not run the slot, as the connection is made after the items are
    // added, so this call gives the code field its first state for the chosen filter.
    cbxFiltroChange();
}

void TFormVndEncomenda::cbxFiltroChange()
{
    const int f = cbxFiltro->currentIndex();
    // The code field is wanted for every filter but "Nenhum". The name beside it is wanted for
    // customer and product alone, the two filters whose code edtCodigoExit looks up.
    MostraCodigoDoFiltro(cbxFiltro, lblFiltro, edtCodigo, f != fNenhum, lblNome, f == fCliente || f == fMercadoria);
}

void TFormVndEncomenda::edtCodigoExit()
{
    lblNome->clear();
    const int f = cbxFiltro->currentIndex();
    // An empty code is accepted here; btnPesquisarClick is where a chosen filter demands one.
    if (edtCodigo->text().trimmed().isEmpty() || (f != fCliente && f != fMercadoria)) return;
    const int codigo = StrToInt2(edtCodigo->text());
    // A customer counts as found only if some sale names them, so a registered customer who has
    // not bought is refused. Products are looked up without such a condition.
    const auto nome = f == fCliente ? ve_CampoDoCadastro(QStringLiteral("cliente"), codigo, QStringLiteral("nome"),
                                                         QStringLiteral(" AND codigo IN (SELECT resp FROM venda)"))
                                    : ve_CampoDoCadastro(QStringLiteral("estoque"), codigo);
    // The field is emptied before the message, so a refused code cannot remain for the next
    // search. Aviso has to leave the method here, since nome holds no value to dereference below.
    if (!nome) {
        edtCodigo->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    lblNome->setText(*nome);
}

void TFormVndEncomenda::btnPesquisarClick()
{
    VerificaEdits({edtData1, edtData2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // Equal dates pass and search a single day.
    if (edtData1->Data() > edtData2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // The text ends inside its WHERE clause, so that each filter can be added as a further AND.
    // nvenda shows the NFC-e number when there is one, otherwise codoff. comcompra is 'S' when the
    // order has its own purchase order, or when any purchase order not in position C or F contains
    // the product; a row can therefore be green while its pedcompra is still empty.
    QString sql = QStringLiteral(
        "SELECT n.codigo, n.codprod, e.nome AS produto, n.quant, r.unitario, "
        "CASE WHEN v.nfce_num > 0 THEN v.nfce_num ELSE v.codoff END AS nvenda, "
        "CASE WHEN d.codigo IS NULL THEN '' ELSE 'DAV ' || CAST(d.codoff AS VARCHAR(10)) END AS origem, "
        "CAST(c.codigo AS VARCHAR(10)) || '.' || COALESCE(c.nome, '') AS cliente, n.emissao, n.dtstatus, n.status, n.entrega, "
        "l.nome AS lotenome, n.davpre, CAST(n.coduser AS VARCHAR(10)) || '.' || COALESCE(u.nome, '') AS usuario, "
        "CAST(COALESCE(n.useratu, 0) AS VARCHAR(10)) || '.' || COALESCE(o.nome, '') AS operador, n.processo, n.qtbaixa, "
        "n.razaloja, n.pedcompra, n.cotacao, n.lote, "
        "(SELECT SUM(q.qtl) FROM estqt q WHERE q.codprod = n.codprod AND q.codfil = :fil) AS saldototal, "
        "CASE WHEN COALESCE(n.pedcompra, 0) > 0 OR EXISTS (SELECT 1 FROM pedido p JOIN ipedido i ON i.codigo = p.codigo "
        "WHERE i.codprod = n.codprod AND p.posicao NOT IN ('C', 'F')) THEN 'S' ELSE 'N' END AS comcompra "
        "FROM estencomenda n JOIN estoque e ON e.codigo = n.codprod LEFT JOIN razaloja r ON r.chavepri = n.razaloja "
        "LEFT JOIN venda v ON v.codigo = n.processo LEFT JOIN davpre d ON d.codigo = n.davpre "
        "LEFT JOIN cliente c ON c.codigo = v.resp LEFT JOIN estlote l ON l.codigo = n.lote "
        "LEFT JOIN usuario u ON u.codigo = n.coduser LEFT JOIN usuario o ON o.codigo = n.useratu "
        "WHERE n.emissao BETWEEN :d1 AND :d2");
    ParametrosSql p{{QStringLiteral("fil"), SessaoAtual().codFilial},
                    {QStringLiteral("d1"), QDateTime(edtData1->Data(), QTime(0, 0))},
                    {QStringLiteral("d2"), QDateTime(edtData2->Data(), QTime(23, 59, 59))}};
    // Indexed by the position in cbxSituacao: 1 is "P", 2 is "F" and 3 is "C". Position 0,
    // "Geral", adds no condition.
    static const char *status[] = {"", "P", "F", "C"};
    if (cbxSituacao->currentIndex() > 0) {
        sql += QStringLiteral(" AND n.status = :st");
        p.append({QStringLiteral("st"), QString::fromLatin1(status[cbxSituacao->currentIndex()])});
    }
    const int f = cbxFiltro->currentIndex();
    if (f != fNenhum) {
        VerificaEdits({edtCodigo}, {cbxFiltro->currentText()});
        static const char *filtros[] = {"", " AND v.resp = :cod", " AND (v.codoff = :cod OR v.nfce_num = :cod2)",
                                        " AND n.codprod = :cod", " AND d.codoff = :cod", " AND n.entrega = :cod"};
        sql += QString::fromLatin1(filtros[f]);
        p.append({QStringLiteral("cod"), StrToInt2(edtCodigo->text())});
        // A sale number is compared with both codoff and nfce_num, because nvenda may show either.
        // The statement names two parameters, so the same value is bound twice.
        if (f == fVenda) p.append({QStringLiteral("cod2"), StrToInt2(edtCodigo->text())});
    }
    // Added last, as no AND condition may follow ORDER BY.
    sql += QStringLiteral(" ORDER BY n.codigo");
    ConsultaSQL(sql, true, p);
}

void TFormVndEncomenda::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    struct Rotulo { const char *campo, *texto; };
    const Rotulo rotulos[] = {{"codigo", "Código"}, {"codprod", "Mercadoria"}, {"produto", "Descrição"}, {"quant", "Quantidade"},
                              {"unitario", "Unitário"}, {"nvenda", "Nº Venda"}, {"origem", "Origem"}, {"cliente", "Cliente"},
                              {"emissao", "Emissão"}, {"status", "Situação"}, {"entrega", "Entrega"}, {"davpre", "DAV/Pré-Venda"},
                              {"qtbaixa", "Qt. Baixada"}, {"pedcompra", "Pedido Compra"}, {"cotacao", "Cotação"},
                              {"saldototal", "Saldo Total"}};
    for (const Rotulo &r : rotulos)
        if (TField *c = tQry.FindField(QString::fromLatin1(r.campo))) c->SetDisplayLabel(QString::fromUtf8(r.texto));
    // Hidden columns stay in the dataset and are still read: processo opens the sale and comcompra
    // decides the row colour. Removing them from the SELECT would break those uses.
    for (const char *oculto : {"usuario", "processo", "dtstatus", "operador", "lotenome", "razaloja", "lote", "comcompra"})
        if (TField *c = tQry.FindField(QString::fromLatin1(oculto))) c->SetVisible(false);
}

// Reads a column of the current row. Trimming lets a status padded with blanks still compare equal
// to "P".
QString TFormVndEncomenda::texto(const char *campo) const
{
    return tQry.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
}

// Gets a release and then checks the right of the supervisor who gave it, by passing that code to
// ChecaAcesso. Settling and cancelling both come through here and need the same right,
// nEncomendaFinalizar; titulo changes only what the release request is told.
int TFormVndEncomenda::supervisor(const QString &titulo)
{
    const int sup = ve_LiberacaoSupervisor(titulo);
    if (sup <= 0) Aviso(QStringLiteral("Acesso de supervisão não liberado."));
    if (!ChecaAcesso(QStringLiteral("nEncomendaFinalizar"), false, sup))
        Aviso(QStringLiteral("Supervisor não autorizado a finaliza encomenda."));
    return sup;
}

void TFormVndEncomenda::btnFinalizarClick()
{
    if (tQry.IsEmpty() || texto("status") != QLatin1String("P"))
        Aviso(QStringLiteral("Só é possível finalizar encomendas com situação Pendente."));
    const int sup = supervisor(QStringLiteral("Finalizar Encomenda."));
    // The row's values are taken before the transaction. Quantities are not among them: they are
    // read anew inside it.
    const int codigo = tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
    const int produto = tQry.FieldByName(QStringLiteral("codprod")).AsInteger();
    const Currency unitario = tQry.FieldByName(QStringLiteral("unitario")).AsCurrency();
    const int entrega = tQry.FieldByName(QStringLiteral("entrega")).AsInteger();
    // the status window closes before a failure is said
    EmTransacao([&] {
        MsgStatusEscopo fecha;
        // the order as it stands now: another station may have settled or
        // cancelled it, or settled a part, since the search
        Currency quant, baixada;
        if (!ve_EncomendaPendente(codigo, quant, baixada))
            Aviso(QStringLiteral("Só é possível finalizar encomendas com situação Pendente."));
        // What is still to be settled. An order of 10 with 4 already settled leaves 6, and the
        // stock is compared with that 6.
        const Currency pendente = quant - baixada;
        Currency saldo = est_SaldoEstoque(produto, QStringLiteral("L"));
        int lote = 0;
        if (tConfig::EST_LOTE()) {
            // the batch dialog reads the product from the current item
            est_PesquisaItem(QString::number(produto), false);
            est_LimpaItensLancados();
            if (!est_SolicitaLote(produto, QStringLiteral("L"), 0, -pendente)) Aviso(QStringLiteral("Operação não concluída!"));
            lote = loteAtual().codigo;
            // With a batch chosen, its own balance in this branch replaces the product's, and it
            // must cover the whole pending quantity. A partial settlement is thus possible only
            // when no batch was chosen.
            if (lote > 0) {
                saldo = ve_SaldoDoLote(produto, lote, SessaoAtual().codFilial);
                if (pendente > saldo) Aviso(QStringLiteral("Saldo em estoque deste lote é insuficiente para esta operação."));
            }
        }
        // Comes before the offer of a partial settlement, so that the quantity offered is above
        // zero.
        if (saldo <= Currency(0)) Aviso(QStringLiteral("Saldo em estoque insuficiente para esta operação."));
        Currency q = pendente;
        bool parcial = false;
        // With 6 pending and a balance of 5, the user may settle 5: q becomes 5 and parcial true.
        // Refusing ends the operation before anything is posted.
        if (pendente > saldo) {
            if (!pergunta(QStringLiteral(" Quantidade de saldo disponível é menor do que a quantidade solicitada na encomenda. "
                                         "\n\n Quantidade saldo: ") + fCurrStr(3, saldo) + QStringLiteral("\n") +
                          QStringLiteral(" Quantidade da Encomenda: ") + fCurrStr(3, pendente) + QStringLiteral("\n\n") +
                          QStringLiteral(" Deseja finalizar encomenda apenas com a quantidade em saldo disponível? ")))
                Aviso(QStringLiteral(" Operação cancelada!"));
            q = saldo;
            parcial = true;
        }
        if (!pergunta(QStringLiteral("Confirma baixa de encomenda ?"))) Aviso(QStringLiteral("Operação não concluída"));
        // Takes both the full ordered quantity and q, the part settled now, with parcial telling
        // whether some of the order remains.
        ve_BaixaEncomenda(codigo, lote, produto, entrega, sup, quant, q, parcial, unitario);
    });
    Alo(QStringLiteral("Concluído com sucesso!"));
    refreshInterno();
}

void TFormVndEncomenda::btnCancelarClick()
{
    if (tQry.IsEmpty() || texto("status") != QLatin1String("P"))
        Aviso(QStringLiteral("Só é possível cancelar encomendas com situação Pendente."));
    if (!pergunta(QStringLiteral("Deseja cancelar Encomenda?"))) Abort();
    const int sup = supervisor(QStringLiteral("Cancelar Encomenda."));
    {
        // one settled at another station since the search keeps its status
        Currency quant, baixada;
        // Read again after the question and the supervisor's release, both of which leave time for
        // another station to act. The two quantities are filled by the call but not used here.
        if (!ve_EncomendaPendente(tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), quant, baixada))
            Aviso(QStringLiteral("Só é possível cancelar encomendas com situação Pendente."));
    }
    {
        MsgStatusEscopo status(QStringLiteral("Aguarde..."));
        ve_AtualizaStatusEncomenda(tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), sup);
    }
    Alo(QStringLiteral("Concluído"));
    refreshInterno();
}

// Shared by the purchase order (tipo 1) and quotation (tipo 2) buttons. Either link, an order or a
// quotation, blocks both, so an item already quoted cannot be sent to a purchase order from here.
void TFormVndEncomenda::compra(int tipo)
{
    if (tQry.IsEmpty() || texto("status") != QLatin1String("P"))
        Aviso(QStringLiteral(" Está opção está disponível apenas para entregas Pendentes. "));
    if (tQry.FieldByName(QStringLiteral("pedcompra")).AsInteger() > 0) Aviso(QStringLiteral(" Há um pedido vinculado a este item. "));
    if (tQry.FieldByName(QStringLiteral("cotacao")).AsInteger() > 0) Aviso(QStringLiteral(" Há uma cotação aberta para este item. "));
    // Calling an empty std::function throws std::bad_function_call, so the screen is tested first
    // and the user gets a message instead.
    if (!telas().compra) Aviso(QStringLiteral("Função indisponível neste momento."));
    telas().compra(tipo, tQry.FieldByName(QStringLiteral("codprod")).AsInteger(), tQry.FieldByName(QStringLiteral("quant")).AsCurrency(),
                   tQry.FieldByName(QStringLiteral("unitario")).AsCurrency(), tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
    // The search is refreshed because the checks above read pedcompra and cotacao from the grid's
    // row, which the purchasing screen may have changed.
    refreshInterno();
}

void TFormVndEncomenda::btnVisualizarVendaClick()
{
    if (tQry.IsEmpty()) return;
    // processo is the key of the sale, as the join in the search shows. The visible nvenda is a
    // printed number and would not serve.
    AbrirVendaOuPedido(tQry.FieldByName(QStringLiteral("processo")).AsInteger());
}

void TFormVndEncomenda::btnVisualizarEntregaClick()
{
    if (tQry.IsEmpty() || tQry.FieldByName(QStringLiteral("entrega")).AsInteger() <= 0)
        Aviso(QStringLiteral(" Este item não possui entrega vinculada."));
    if (!telas().entrega) Aviso(QStringLiteral("Função indisponível neste momento."));
    telas().entrega(tQry.FieldByName(QStringLiteral("entrega")).AsInteger());
}

void TFormVndEncomenda::btnSaldoClick()
{
    if (tQry.IsEmpty()) return;
    if (!telas().saldo) Aviso(QStringLiteral("Função indisponível neste momento."));
    telas().saldo(tQry.FieldByName(QStringLiteral("codprod")).AsInteger());
}

// Returns -1 when the DAV has no open delivery, when the user declines, or when the list is closed
// without a choice. The question takes its text from origem in the grid's current row and not from
// dav, so the caller should pass the DAV of that row.
int TFormVndEncomenda::EntregaAbertaDav(int dav)
{
    TQuery q;
    ve_EntregasAbertasDoDav(dav, q);
    if (q.IsEmpty()) return -1;
    if (!pergunta(QStringLiteral(" Existe um entrega Aberta para o ") + texto("origem") +
                  QStringLiteral(". Deseja incluir o item na entrega?")))
        return -1;
    // The list is shown only for two or more deliveries. The code returned is that of the row q
    // stands on, which with a single delivery is its one row.
    if (q.RecordCount() > 1 && !SQL_ExibeConsulta(q, QStringLiteral("Entregas"))) return -1;
    return q.FieldByName(QStringLiteral("codigo")).AsInteger();
}
