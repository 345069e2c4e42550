/*
 * Fills the internal movement entry from outside sources: export packages, another branch, another
 * movement, sales, CSV, supplier orders, the data collector, purchases and purchase orders. Apart
 * from the collector, the actions follow one path: a dialog or picker yields what to import, an
 * est_Importa routine fills a tEst_Importacao, and est_AplicaImportacao writes it to the form only
 * when that routine returned true. The collector replays its items through the entry's own item
 * line instead. RegistraImportacoesMovInterna ties the actions to their buttons at start-up.
 */
#include "stock/importacao/ImportacoesMovInterna.h"

#include "stock/movimento/DialogosMovInterna.h"
#include "stock/movimento/FormEstMovInterna.h"
#include "stock/posting/Coletor.h"
#include "stock/posting/ItemCorrente.h"

#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Empty until SetEscolhePedidoCompra runs; a later call replaces the picker for the whole program.
std::function<int()> g_pedidoCompra;

tEst_TipoMovInterna tipoDe(TFormEstMovInterna &f) { return est_TipoMovInterna(f.TipoAtual().codigo); }

// Gives an empty text for a combo that is missing or not visible, so a choice the user cannot see
// never reaches an import. isVisible is also false while the window itself is hidden, so this
// needs the form on screen.
QString textoCombo(TFormEstMovInterna &f, const char *nome)
{
    auto *c = f.Controle<QComboBox>(QString::fromLatin1(nome));
    return c && c->isVisible() ? c->currentText() : QString();
}

// boxEstLocal wins when it is visible and filled; otherwise boxEstoque decides, and that may be
// empty too.
QString pontoEstoque(TFormEstMovInterna &f)
{
    const QString local = textoCombo(f, "boxEstLocal");
    return local.isEmpty() ? textoCombo(f, "boxEstoque") : local;
}

} // namespace

void SetEscolhePedidoCompra(std::function<int()> escolhe) { g_pedidoCompra = std::move(escolhe); }

void est_AplicaImportacao(TFormEstMovInterna &f, const tEst_Importacao &r)
{
    tGrade *g = f.grid();
    // Without limpaGrade the imported rows are appended to those already in the grid.
    if (r.limpaGrade) g->Limpar();
    for (const tEst_ItemImportado &i : r.itens) {
        // Sized to nColunas so that the indexed writes below stay in range; a column that gets no
        // value remains empty.
        QStringList c(TFormEstMovInterna::nColunas);
        c[TFormEstMovInterna::cCodigo] = QString::number(i.codigo);
        c[TFormEstMovInterna::cDescricao] = i.nome;
        c[TFormEstMovInterna::cUn] = i.un;
        c[TFormEstMovInterna::cQuant] = fCurrStr(3, i.quant);
        c[TFormEstMovInterna::cCodGrade] = QString::number(i.grade);
        c[TFormEstMovInterna::cGrade] = i.nomeGrade;
        c[TFormEstMovInterna::cCodCor] = QString::number(i.cor);
        c[TFormEstMovInterna::cCor] = i.nomeCor;
        c[TFormEstMovInterna::cCodLote] = QString::number(i.lote);
        c[TFormEstMovInterna::cLote] = i.textoLote;
        c[TFormEstMovInterna::cUnitario] = CurrToStr2(i.unitario, 2);
        c[TFormEstMovInterna::cSubtotal] = CurrToStr2(i.subtotal, 2);
        c[TFormEstMovInterna::cPonto] = i.pontoEstoque;
        c[TFormEstMovInterna::cDestino] = i.destino;
        // Without a user both columns stay empty instead of showing code 0.
        if (i.codUser > 0) {
            c[TFormEstMovInterna::cCodUsuario] = QString::number(i.codUser);
            c[TFormEstMovInterna::cUsuario] = i.nomeUser;
        }
        c[TFormEstMovInterna::cDataHora] = i.hora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        c[TFormEstMovInterna::cFator] = QStringLiteral("1");
        g->Adicionar(c);
    }
    // The flag decides, not the text, so an import that brings an empty note still overwrites the
    // field.
    if (r.temObs)
        if (auto *obs = f.Controle<QLineEdit>(QStringLiteral("edtObs"))) obs->setText(r.obs);
    // Zero in filial, origem or pedido means the import brought none, and the entry keeps what it
    // had.
    if (r.filial > 0)
        if (auto *fil = f.Controle<QLineEdit>(QStringLiteral("edtFilOp")); fil && fil->isVisible()) fil->setText(QString::number(r.filial));
    if (r.origem > 0) f.SetCodOrigem(r.origem);
    if (r.pedido > 0) f.SetPedidoCompra(r.pedido);
    // The flag and the item lock below are only switched on here; an import that asks for neither
    // leaves the earlier state alone.
    if (r.verificaSaldos) f.SetFlagImportacao(true);
    if (r.bloqueiaItens) f.AtivarEdicaoDeItens(false);
    // These come last so that checkTot runs with all the rows in the grid.
    f.LimparLancto();
    g->Primeiro();
    f.checkTot();
}

bool est_ImportacaoMovInterna(TFormEstMovInterna &f)
{
    f.VerificaEdits({f.Controle(QStringLiteral("edtMovto"))}, {QStringLiteral("Movimento")});
    const tEst_TipoMovInterna tipo = tipoDe(f);
    QStringList opcoes{QStringLiteral("&1. Via arquivo magnético."), QStringLiteral("&2. Via Web.")};
    // The answer is used zero-based: 0 is the file, 1 the web, 2 the other movement. The
    // conditional option sits last, so leaving it out does not shift the other two.
    if (!tipo.vinculoSaida) opcoes << QStringLiteral("&3. Outra Movimentação Interna.");
    const int opcao = EscolheOpcao(QStringLiteral("Informe o modelo utilizado na exportação"), opcoes, 0);
    if (opcao < 0) {
        if (!tipo.exigeOrigem) Aviso(QStringLiteral("Opção não informada ou inválida."));
        // the requirement is given up: the type must be chosen again
        MsgAlerta(QStringLiteral("Por favor, informe o documento de Origem!"));
        f.LimpaTipo();
        return true;
    }
    tEst_Importacao r;
    if (opcao == 0) {
        const QString arquivo = TFormPadrao::SelectArq(QStringLiteral("Arquivo de exportação da Movimentação Interna"), {QStringLiteral("EXP")});
        if (!est_ImportaPacoteMovimento(arquivo, tipo, r)) return false;
    } else if (opcao == 1) {
        TFormEstMovInterna_Import d(&f);
        Dialogos::Executa(d);
        if (!d.Ok() || d.Numero() <= 0) return false;
        if (!est_ImportaMovimentoFilial(d.Numero(), tipo, r)) return false;
    } else {
        TFormPesquisaMovInterna d(&f);
        Dialogos::Executa(d);
        f.grid()->Limpar();
        const int numero = StrToInt2(d.Numero());
        if (numero <= 0) return false;
        if (!est_ImportaOutraMovInterna(numero, tipo, pontoEstoque(f), textoCombo(f, "boxEstLocalDest"), r)) return false;
    }
    est_AplicaImportacao(f, r);
    // The rows are already in the grid here, even when the answer is false.
    return r.atendeOrigem;
}

void est_ImportaItensVendidosMovInterna(TFormEstMovInterna &f)
{
    TFormEstMovInterna_ItensVendidosPorFilial d(&f);
    Dialogos::Executa(d);
    if (!d.Ok()) return;
    tEst_Importacao r;
    if (est_ImportaItensVendidos(d.Filial(), d.DataInicial(), d.DataFinal(), r)) est_AplicaImportacao(f, r);
}

void est_ImportaCsvMovInterna(TFormEstMovInterna &f)
{
    // The inner block destroys the dialog before the import starts; only the path outlives it.
    QString arquivo;
    {
        TFormEstMovInterna_ImportCSV d(&f);
        Dialogos::Executa(d);
        arquivo = d.Arquivo();
    }
    tEst_Importacao r;
    if (arquivo.trimmed().isEmpty()) return;
    if (est_ImportaCsv(arquivo, tipoDe(f), r)) est_AplicaImportacao(f, r);
}

bool est_ImportaPedidoFornecedor(int pessoa, const tEst_TipoMovInterna &tipo, tEst_Importacao &r)
{
    // Runs before the question, so no number is asked for when the check fails. No result is read
    // from it, so it can stop the import only by throwing.
    est_ValidaPedidoFornecedor(pessoa, tipo);
    QString numero;
    if (!InputQuery(QStringLiteral("Busca de Pedido."), QStringLiteral("Informe o número do pedido."), numero)) return false;
    return est_ImportaPedidoFornecedorNumero(pessoa, tipo, numero, r);
}

void est_ImportaPedidoFornecedorMovInterna(TFormEstMovInterna &f)
{
    tEst_Importacao r;
    const int pessoa = StrToInt2(f.Controle<QLineEdit>(QStringLiteral("edtResp"))->text());
    if (!est_ImportaPedidoFornecedor(pessoa, tipoDe(f), r)) return;
    est_AplicaImportacao(f, r);
    // Written after est_AplicaImportacao, which ends in checkTot, so the imported total is the
    // value that stays.
    if (auto *total = f.Controle<QLineEdit>(QStringLiteral("edtTotal"))) total->setText(CurrToStr2(r.total, 2));
    if (auto *codigo = f.Controle<QLineEdit>(QStringLiteral("edtCodigo"))) codigo->setFocus();
}

void est_ImportaColetorMovInterna(TFormEstMovInterna &f)
{
    const QString arquivo = TFormPadrao::SelectArq(QStringLiteral("Arquivo do Coletor de Dados"), {QStringLiteral("txt")});
    if (arquivo.isEmpty() || !est_ImportaColetor(arquivo, QStringLiteral(","))) return;
    // A list of its own, read after est_ImportaColetor has run. The empty test comes before the
    // grid is cleared, so a file without items leaves the entry's rows in place.
    const QList<tEst_ItensColetor> itens = itensColetor();
    if (itens.isEmpty()) return;
    f.grid()->Limpar();
    MsgStatusEscopo fecha(QStringLiteral("Importando dados do coletor..."));
    const bool precoCadastro = f.TipoAtual().importPrecoCadastro;
    auto *codigo = f.Controle<QLineEdit>(QStringLiteral("edtCodigo"));
    auto *quant = f.Controle<QLineEdit>(QStringLiteral("edtQuant"));
    auto *unit = f.Controle<QLineEdit>(QStringLiteral("edtUnitario"));
    for (const tEst_ItensColetor &i : itens) {
        // each item goes through the item line with all its checks
        codigo->setText(i.codBar.trimmed().isEmpty() ? QString::number(i.codigo) : i.codBar);
        // setText does not move the focus, so the exit handlers are called by hand, in the order a
        // user would leave the fields: code, quantity, then the include button.
        f.edtCodigoExit();
        quant->setText(fCurrStr(3, i.quantidade));
        f.edtQuantExit();
        // CheckCadEstoque takes no item, so its price is read only after edtCodigoExit has handled
        // this item's code.
        if (precoCadastro && unit) unit->setText(CurrToStr2(CheckCadEstoque().venda, 2));
        f.btnIncluirClick();
    }
    // This path does not pass through est_AplicaImportacao, so it sets the flag itself.
    f.SetFlagImportacao(true);
}

void est_ImportaCompraMovInterna(TFormEstMovInterna &f)
{
    TFormPesquisaCompra d(&f);
    Dialogos::Executa(d);
    f.grid()->Limpar();
    const int compra = StrToInt2(d.CodigoCompra());
    if (compra <= 0) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde..."));
    tEst_Importacao r;
    if (est_ImportaCompra(compra, tipoDe(f), r)) est_AplicaImportacao(f, r);
}

void est_ImportaPedidoCompraMovInterna(TFormEstMovInterna &f)
{
    // Aviso must not return here: calling an empty std::function throws std::bad_function_call.
    if (!g_pedidoCompra) Aviso(QStringLiteral("Função indisponível neste momento."));
    const int pedido = g_pedidoCompra();
    if (pedido <= 0) return;
    tEst_Importacao r;
    if (!est_ImportaPedidoCompra(pedido, r)) return;
    est_AplicaImportacao(f, r);
    if (auto *total = f.Controle<QLineEdit>(QStringLiteral("edtTotal"))) total->setText(CurrToStr2(r.total, 2));
}

void RegistraImportacoesMovInterna()
{
    // A second call must not register the same buttons twice.
    static bool registradas = false;
    if (registradas) return;
    registradas = true;
    // Plain function pointers suffice because nothing is captured; the first entry needs a lambda
    // to drop the bool result.
    const struct { const char *dica; void (*acao)(TFormEstMovInterna &); } botoes[] = {
        {"Importação de Movimentação Interna", [](TFormEstMovInterna &f) { est_ImportacaoMovInterna(f); }},
        {"Utilizar itens vendidos em outra filial.", &est_ImportaItensVendidosMovInterna},
        {"Importa produtos, quantidades e valores de um arquivo CSV.", &est_ImportaCsvMovInterna},
        {"Importa itens de Pedido do Fornecedor", &est_ImportaPedidoFornecedorMovInterna},
        {"Importar de Coletor de Dados.", &est_ImportaColetorMovInterna},
        {"Importar itens da Compra", &est_ImportaCompraMovInterna},
        {"Importar Itens do Pedido de Compra", &est_ImportaPedidoCompraMovInterna}};
    for (const auto &b : botoes) {
        tImportacaoMovInterna imp;
        imp.dica = QString::fromUtf8(b.dica);
        imp.executa = b.acao;
        est_RegistraImportacaoMovInterna(imp);
    }
    // Only EAbort becomes a refusal; other exceptions pass on to the caller.
    SetOrigemMovInterna([](TFormEstMovInterna &f) {
        // a refused import asks again
        try {
            return est_ImportacaoMovInterna(f);
        } catch (const EAbort &) {
            return false;
        }
    });
}
