/*
 * Links the filter rows of the sales analysis screens to the registers behind them. The lookup
 * functions turn a filter's displayed name into a table model and an SQL restriction, then hand
 * the typed code to SQL_Browser together with the code and name controls. TFiltroDesempenhoTela
 * holds the controls the performance screens share: the cria methods build them, preparaFiltros
 * fills and connects them, and leFiltros copies the choices into the search parameters. That order
 * matters, since preparaFiltros and leFiltros need the controls to exist.
 */
#include "sales/analises/FiltroAnaliseTela.h"

#include "sales/documento/VendasAnalise.h"

#include "fiscal/nfe/Tributos.h"
#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

// The chain compares the filter's displayed text, accents included, so an option renamed in the
// list must be renamed here too. Filters without a restriction, such as Grupo or Cidade, search
// the whole register, and a name that matches nothing leaves modelo empty, which ends the call
// with both controls untouched.
void ProcuraFiltroAnalise(const QString &filtro, QLineEdit *codigo, QLabel *nome, bool porTipoCadastro)
{
    QString modelo, restricao;
    if (filtro == u"Cliente") {
        modelo = QStringLiteral("tPessoa");
        restricao = QStringLiteral(" WHERE (cliente.codigo IN (SELECT resp FROM venda)) ");
    } else if (filtro == u"Fornecedor") {
        modelo = QStringLiteral("tPessoa");
        restricao = porTipoCadastro ? QStringLiteral(" WHERE ( cliente.tpcad = 'F' ) ")
                                    : QStringLiteral(" WHERE (cliente.codigo IN (SELECT DISTINCT fornec FROM estoque)) ");
    } else if (filtro == u"Fabricante") {
        modelo = QStringLiteral("tPessoa");
        restricao = porTipoCadastro ? QStringLiteral(" WHERE ( cliente.tpcad = 'B' ) ")
                                    : QStringLiteral(" WHERE (cliente.codigo IN (SELECT DISTINCT fabric FROM estoque)) ");
    } else if (filtro == u"Representante") {
        modelo = QStringLiteral("tPessoa");
        restricao = QStringLiteral(" WHERE (cliente.codigo IN (SELECT DISTINCT reptante FROM at_pedido)) ");
    } else if (filtro == u"Grupo") {
        modelo = QStringLiteral("tGrupo");
    } else if (filtro == u"Subgrupo") {
        modelo = QStringLiteral("tSubgrupo");
    } else if (filtro == u"Vendedor") {
        modelo = QStringLiteral("tFunario");
    } else if (filtro == u"Cidade") {
        modelo = QStringLiteral("tCidades");
    } else if (filtro == u"Mercadoria" || filtro == u"Item") {
        modelo = QStringLiteral("tEstoque");
    } else if (filtro == u"Segmento") {
        modelo = QStringLiteral("tCliSegto");
    } else if (filtro == u"Rota") {
        modelo = QStringLiteral("tRota");
    } else if (filtro == u"Artigo") {
        modelo = QStringLiteral("tArtigo");
    } else if (filtro == u"Linha") {
        modelo = QStringLiteral("tLinha");
    } else if (filtro == u"Coleção") {
        modelo = QStringLiteral("tColecao");
    }
    TTabela *m = modelo.isEmpty() ? nullptr : Dados().Modelo(modelo);
    if (!m) return;
    // The restriction is a named local so that it is still alive while SQL_Browser runs; an
    // unnamed temporary would be destroyed first.
    RestricaoConsulta r(restricao);
    SQL_Browser(*m, codigo->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {codigo, nome});
}

void ProcuraCompraFiltro(QLineEdit *codigo, QLabel *nome, QLineEdit *chave)
{
    // Both are emptied before the early returns, so the key of an earlier purchase can't stay
    // behind a code that finds nothing.
    chave->clear();
    nome->clear();
    const QString cod = codigo->text().trimmed();
    if (cod.isEmpty()) return;
    TQuery q;
    // The number is padded to six digits and matched at the end of refcia: 1234 becomes %001234.
    // The LEFT JOIN keeps a purchase whose supplier has no cliente row, and the descending order
    // puts the highest code first, the one row read below.
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.refcia, f.nome FROM compra c LEFT JOIN cliente f ON f.codigo = c.fornec "
                                "WHERE c.posicao = 'F' AND c.refcia LIKE :r ORDER BY c.codigo DESC"),
                 {{QStringLiteral("r"), QStringLiteral("%") + QStringLiteral("%1").arg(cod.toLongLong(), 6, 10, QLatin1Char('0'))}}, &q);
    if (q.Eof()) return;
    chave->setText(q.Fields(0).AsString().trimmed());
    nome->setText(q.Fields(2).AsString().trimmed());
    const QString ref = q.Fields(1).AsString();
    const qsizetype marca = ref.indexOf(QStringLiteral("::"));
    // With a reference such as 7::001234 the text from the mark on is ::001234, and stripping the
    // non-digits leaves 001234; the 7 before the mark would otherwise join the number. Without a
    // mark the digits of the whole reference are kept.
    codigo->setText(QString(marca < 0 ? ref : ref.mid(marca)).remove(QRegularExpression(QStringLiteral("[^0-9]"))));
}

void ProcuraFiltroItensVendidos(const QString &opcao, QLineEdit *codigo, QLabel *nome, QLineEdit *chave)
{
    if (opcao == u"NF-Compra") {
        ProcuraCompraFiltro(codigo, nome, chave);
        return;
    }
    struct Registro
    {
        const char *opcao, *modelo, *restricao, *campoNome;
    };
    static const Registro registros[] = {
        {"Grupo", "tGrupo", "", "NOME"},
        {"Subgrupo", "tSubgrupo", "", "NOME"},
        {"Cliente", "tPessoa", "", "NOME"},
        {"Seguimento Cliente", "tCliSegto", "", "NOME"},
        {"Cidade", "tCidades", "", "NOME"},
        {"Local de Depósito", "tLocais", "", "NOME"},
        {"Cotação", "tCotacao", "", "OBS"},
        {"Vendedor", "tFunario", "", "NOME"},
        {"Funcionário Serv.", "tFunario", "", "NOME"},
        {"Fornecedor", "tPessoa", " WHERE (cliente.codigo IN (SELECT fornec FROM estoque)) ", "NOME"},
        {"Fabricante", "tPessoa", " WHERE (cliente.codigo IN (SELECT fabric FROM estoque)) ", "NOME"},
        {"Representante", "tPessoa", " WHERE (cliente.codigo IN (SELECT distinct reptante FROM at_pedido)) ", "NOME"},
        {"Linha", "tLinha", "", "NOME"},
        {"Artigo", "tArtigo", "", "NOME"},
        {"Coleção", "tColecao", "", "NOME"},
        {"Grade", "tGrade", "", "NOME"},
        {"Cor", "tCor", "", "NOME"},
        {"Rota", "tRota", "", "NOME"},
        {"Veículo", "tItemSe", "", "MODELO"},
        {"Animal", "tItemSe", "", "MODELO"},
        {"Romaneio", "tAt_Romaneio", " WHERE ( at_rneio.posicao = 'A' ) ", "OBS"},
    };
    // An option absent from the table keeps this default and is looked up in tEstoque by NOME. The
    // option texts all differ, so at most one row replaces it and the loop needs no early exit.
    Registro r{"", "tEstoque", "", "NOME"};
    for (const Registro &x : registros)
        if (opcao == QString::fromUtf8(x.opcao)) r = x;
    TTabela *m = Dados().Modelo(QString::fromLatin1(r.modelo));
    if (!m) return;
    RestricaoConsulta restricao(QString::fromLatin1(r.restricao));
    SQL_Browser(*m, codigo->text(), QStringList{QStringLiteral("CODIGO"), QString::fromLatin1(r.campoNome)}, {codigo, nome});
}

void PreencheFiltrosTributos(QComboBox *icms, QComboBox *pis)
{
    // Clearing first lets the lists be filled again without doubling. Geral takes index 0, so the
    // first tax situation sits at index 1.
    icms->clear();
    icms->addItem(QStringLiteral("Geral"));
    icms->addItems(fisco_DescricoesTributos());
    pis->clear();
    pis->addItem(QStringLiteral("Geral"));
    pis->addItems(ve_CodigosPisCofins());
}

void TFiltroDesempenhoTela::BoxFiltroClick()
{
    const bool filtro = BoxFiltro->currentIndex() > 0;
    MostraCodigoDoFiltro(BoxFiltro, lblFiltro, edtFiltro, filtro, EdtFiltroNome, filtro);
}

void MostraFiltroAnalise(const QComboBox *filtro, QLabel *rotulo, QLineEdit *codigo, QLabel *nome, QLineEdit *descricao,
                         const QString &fim)
{
    const QString f = filtro->currentText();
    codigo->clear();
    nome->clear();
    descricao->clear();
    const bool comCodigo = f != u"Nenhum" && f != u"Descrição";
    codigo->setVisible(comCodigo);
    nome->setVisible(comCodigo);
    descricao->setVisible(f == u"Descrição");
    rotulo->setText((f == u"Descrição" ? QStringLiteral("Descrição") : QStringLiteral("Código")) + fim);
    rotulo->setVisible(f != u"Nenhum");
}

void ProcuraCodigoFiltroAnalise(const QComboBox *filtro, QLineEdit *codigo, QLabel *nome)
{
    // Leaving an empty box must not open the search window, which the lookup does for an empty
    // code. isVisible is also false while the window itself is hidden.
    if (codigo->text().trimmed().isEmpty() || !codigo->isVisible()) return;
    ProcuraFiltroAnalise(filtro->currentText(), codigo, nome, true);
}

// The default porTipoCadastro of false applies here, so suppliers and makers are narrowed by the
// products that name them, unlike in ProcuraCodigoFiltroAnalise.
void TFiltroDesempenhoTela::edtFiltroExit() { ProcuraFiltroAnalise(BoxFiltro->currentText(), edtFiltro, EdtFiltroNome); }

void TFiltroDesempenhoTela::criaAgrupamento(QWidget *pai)
{
    lblOp = new QLabel(QStringLiteral("Agrupamento:"), pai);
    boxOp = NovoControle<QComboBox>(pai, "boxOp");
}

void TFiltroDesempenhoTela::criaRegistroItens(QWidget *pai)
{
    lblRegItem = new QLabel(QStringLiteral("Registro Itens:"), pai);
    boxRegItem = NovaLista(pai, "boxRegItem", {QStringLiteral("Geral"), QStringLiteral("Itens"), QStringLiteral("Serviços")});
}

void TFiltroDesempenhoTela::criaFiltro(QWidget *pai)
{
    BoxFiltro = NovoControle<QComboBox>(pai, "BoxFiltro");
    lblFiltro = NovoRotulo(pai, "lblFiltro");
    EdtFiltroNome = NovoRotulo(pai, "EdtFiltroNome");
    EdtFiltroNome->setFrameShape(QFrame::StyledPanel);
}

QLineEdit *TFiltroDesempenhoTela::criaEdtFiltro(QWidget *pai)
{
    edtFiltro = NovoEdit(pai, "edtFiltro");
    edtFiltro->setAlignment(Qt::AlignRight);
    // Zero digits must pass as well, so that the box can be emptied; the edit is the validator's
    // parent and deletes it.
    edtFiltro->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtFiltro));
    return edtFiltro;
}

QHBoxLayout *TFiltroDesempenhoTela::criaCaixasIgnorar(QWidget *pai)
{
    const auto caixa = [pai](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, pai);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    cboxIgnorarBonificacoes = caixa("cboxIgnorarBonificacoes", QStringLiteral("Ignorar Bonificações"));
    cboxIgnorarDevoluc = caixa("cboxIgnorarDevoluc", QStringLiteral("Ignorar Devoluções."));
    cboxIgnorarVndCredito = caixa("cboxIgnorarVndCredito", QStringLiteral("Ignorar Vendas em Crédito."));
    cboxIgnorarAbertos = caixa("cboxIgnorarAbertos", QStringLiteral("Ignorar Pedidos Abertos."));
    auto *caixas = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{cboxIgnorarBonificacoes, cboxIgnorarDevoluc, cboxIgnorarVndCredito,
                                                       cboxIgnorarAbertos})
        caixas->addWidget(w);
    caixas->addStretch();
    return caixas;
}

void TFiltroDesempenhoTela::preparaFiltros(QWidget *tela, const QString &primeiroAgrupamento, bool artigo)
{
    const bool fornec = tConfig::Est_InfoFornecItem(), fabric = tConfig::Est_InfoFabricItem();
    boxOp->addItems(OpcoesAgrupamentoDesempenho(primeiroAgrupamento, fornec, fabric));
    filtros_ = OpcoesFiltroDesempenho(fornec, fabric, tConfig::AtPedInfoRep(), artigo);
    BoxFiltro->addItems(filtros_);
    lblRegItem->setVisible(tConfig::Servico());
    boxRegItem->setVisible(tConfig::Servico());
    lblOp->setVisible(tConfig::UsaVendedor());
    boxOp->setVisible(tConfig::UsaVendedor());
    cboxIgnorarAbertos->setVisible(tConfig::MODATACADO());
    // The lists are filled before the signals are connected, because the first item added to an
    // empty combo box moves its index from -1 to 0 and would run BoxFiltroClick too early. This
    // class is no QObject, so tela is the context that ends the connections when it is destroyed.
    QObject::connect(BoxFiltro, &QComboBox::currentIndexChanged, tela, [this] { BoxFiltroClick(); });
    QObject::connect(boxRegItem, &QComboBox::currentIndexChanged, tela, [this] { BoxFiltroClick(); });
    QObject::connect(edtFiltro, &QLineEdit::editingFinished, tela, [this] {
        if (edtFiltro->isVisible()) ExecutaProtegido([this] { edtFiltroExit(); });
    });
    BoxFiltro->setCurrentIndex(0);
    // Setting an index that is already current sends no signal, hence the direct call to bring the
    // row into its first state.
    BoxFiltroClick();
}

void TFiltroDesempenhoTela::leFiltros(ParametrosDesempenho &p, const QWidget *tela) const
{
    // Where sellers are not in use the grouping list is hidden, and its text is ignored in favour
    // of Grupo.
    p.agrupamento = tConfig::UsaVendedor() ? AgrupamentoDeTexto(boxOp->currentText()) : AgrupamentoDesempenho::Grupo;
    // A combo box without a choice has index -1, for which value() returns Nenhum.
    p.filtro = filtros_.value(BoxFiltro->currentIndex(), QStringLiteral("Nenhum"));
    p.codigoFiltro = edtFiltro->text().trimmed().toLongLong();
    // isVisibleTo asks whether the box would show once tela does, so the choice is read even while
    // the screen itself is hidden.
    p.registroItens = boxRegItem->isVisibleTo(tela) ? boxRegItem->currentText() : QStringLiteral("Geral");
    p.ignorarBonificacoes = cboxIgnorarBonificacoes->isChecked();
    p.ignorarDevolucoes = cboxIgnorarDevoluc->isChecked();
    p.ignorarVndCredito = cboxIgnorarVndCredito->isChecked();
    // A box hidden by the settings counts as unchecked, whatever its state.
    p.ignorarAbertos = cboxIgnorarAbertos->isVisibleTo(tela) && cboxIgnorarAbertos->isChecked();
}
