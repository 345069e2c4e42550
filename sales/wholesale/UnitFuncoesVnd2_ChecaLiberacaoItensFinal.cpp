#include "sales/wholesale/UnitFuncoesVnd2_ChecaLiberacaoItensFinal.h"

#include "sales/documento/Venda.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

bool ItensAlteradosLiberacao = false;

namespace {
enum { cSeq, cCodigo, cDescricao, cUn, cQuant, cLoja, cDeposito, cSaldo, cAplicar };
}

TFormFuncoesVnd2_ChecaLiberacaoItensFinal::TFormFuncoesVnd2_ChecaLiberacaoItensFinal(bool supervisao, bool edicao, QWidget *parent)
    : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFuncoesVnd2_ChecaLiberacaoItensFinal"));
    setWindowTitle(QStringLiteral("Atenção"));
    SetNoTransaction(true);
    SetModeDelete(true);
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Itens com saldo em Estoque Insuficiente"), pnlCampos()));
    lblEmissao = NovoRotulo(pnlCampos(), "lblEmissao");
    lblCliente = NovoRotulo(pnlCampos(), "lblCliente");
    lay->addWidget(lblEmissao);
    lay->addWidget(lblCliente);
    auto *b = new QHBoxLayout;
    btnAplicarSaldo = new QPushButton(QStringLiteral("Aplicar o Saldo"), pnlCampos());
    btnAplicarSaldo->setObjectName(QStringLiteral("btnAplicarSaldo"));
    btnApagarTudo = new QPushButton(QStringLiteral("Apagar Tudo"), pnlCampos());
    btnApagarTudo->setObjectName(QStringLiteral("btnApagarTudo"));
    btnFinalizar = new QPushButton(QStringLiteral("Finalizar"), pnlCampos());
    btnFinalizar->setObjectName(QStringLiteral("btnFinalizar"));
    for (QPushButton *p : {btnAplicarSaldo, btnApagarTudo, btnFinalizar}) {
        b->addWidget(p);
        p->setVisible(edicao);
    }
    lay->addLayout(b);
    if (auto *f7 = Controle<QPushButton>(QStringLiteral("btnF7"))) {
        f7->setText(QStringLiteral("F7 - Solicitar Supervisão"));
        f7->setVisible(supervisao);
    }
    if (auto *f3 = Controle<QPushButton>(QStringLiteral("btnF3"))) {
        f3->setText(QStringLiteral("Apagar"));
        f3->setVisible(edicao);
    }
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    AoClicarProtegido(btnAplicarSaldo, [this] { btnAplicarSaldoClick(); });
    AoClicarProtegido(btnApagarTudo, [this] { btnApagarTudoClick(); });
    AoClicarProtegido(btnFinalizar, [this] { btnFinalizarClick(); });
    grid()->SetColunas({QStringLiteral("Seq."), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."),
                        QStringLiteral("Quantidade"), QStringLiteral("Loja"), QStringLiteral("Depósito"), QStringLiteral("Saldo"),
                        QStringLiteral("Aplicar Saldo")});
    const bool deposito = tConfig::EST_ESTOQUEDEPOSITO();
    grid()->setColumnHidden(cLoja, !deposito);
    grid()->setColumnHidden(cDeposito, !deposito);
    FormCreate();
}

void TFormFuncoesVnd2_ChecaLiberacaoItensFinal::FormCreate()
{
    tve_Venda &v = ve_Venda();
    lblEmissao->setText(QStringLiteral("Emissão: ") + v.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    lblCliente->setText(QStringLiteral("Cliente: ") + QStringLiteral("%1").arg(v.cliente.codigo, 6, 10, QLatin1Char('0')) +
                        QStringLiteral("  ") + v.cliente.nome);
    const bool todasFiliais = tConfig::Liga(QStringLiteral("Est_exibeQuantConAuxTotFil"));
    const bool deposito = tConfig::EST_ESTOQUEDEPOSITO();
    const bool pedidoDoDeposito = v.operacao == QLatin1String("PE") && tConfig::AtPedDep();
    for (tve_Itens &it : v.itens) {
        if (it.codSup != 0 || it.cancelado || it.chavePri != 0 || it.tipo == QLatin1String("09")) continue;
        QString sql = QStringLiteral("SELECT SUM(q.qtl) AS qtl, SUM(q.qtd) AS qtd FROM estoque e "
                                     "LEFT JOIN estqt q ON q.codprod = e.codigo");
        ParametrosSql p{{QStringLiteral("c"), it.codProd}};
        if (!todasFiliais) {
            sql += QStringLiteral(" AND q.codfil = :f");
            p << ParametroSql(QStringLiteral("f"), SessaoAtual().codFilial);
        }
        if (it.lote > 0) {
            sql += QStringLiteral(" AND q.lote = :l");
            p << ParametroSql(QStringLiteral("l"), it.lote);
        }
        if (it.grade > 0) {
            sql += QStringLiteral(" AND q.grade = :g AND q.cor = :cor");
            p << ParametroSql(QStringLiteral("g"), it.grade) << ParametroSql(QStringLiteral("cor"), it.cor);
        }
        sql += QStringLiteral(" WHERE e.codigo = :c");
        TQuery q;
        SQL_Consulta(sql, p, &q, 60);
        TQuery t;
        SQL_Consulta(QStringLiteral("SELECT tipo FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), it.codProd}}, &t, 60);
        it.tipo = t.IsEmpty() ? QString() : t.FieldByName(QStringLiteral("tipo")).AsString().trimmed();
        if (it.tipo == QLatin1String("09")) continue;
        const Currency loja = pedidoDoDeposito ? Currency(0) : q.FieldByName(QStringLiteral("qtl")).AsCurrency();
        const Currency dep = deposito ? q.FieldByName(QStringLiteral("qtd")).AsCurrency() : Currency(0);
        if (it.quant > loja + dep)
            linhas_ << QStringList{QStringLiteral("%1").arg(it.seq, 3, 10, QLatin1Char('0')), QString::number(it.codProd), it.nome, it.un,
                                   CurrToStr2(3, it.quant), CurrToStr2(3, loja), CurrToStr2(3, dep), CurrToStr2(3, loja + dep),
                                   QStringLiteral("Não")};
    }
    for (const QStringList &l : std::as_const(linhas_)) grid()->Adicionar(l);
}

void TFormFuncoesVnd2_ChecaLiberacaoItensFinal::FormShow()
{
    TFormRegLancto::FormShow();
    alterados_.clear();
    for (const QStringList &l : std::as_const(linhas_)) grid()->Adicionar(l);
}

int TFormFuncoesVnd2_ChecaLiberacaoItensFinal::Linhas() const
{
    int n = 0;
    for (int l = 1; l < grid()->RowCount(); ++l)
        if (!grid()->Cells(cSeq, l).trimmed().isEmpty()) ++n;
    return n;
}

void TFormFuncoesVnd2_ChecaLiberacaoItensFinal::processaF7()
{
    const int sup = LiberacaoSupervisor(QStringLiteral("Saldo em estoque indisponível."));
    if (sup <= 0) Abort();
    QList<int> seqs;
    for (int l = 1; l < grid()->RowCount(); ++l) seqs << StrToInt2(grid()->Cells(cSeq, l));
    for (tve_Itens &it : ve_Venda().itens)
        if (seqs.contains(it.seq)) it.codSup = sup;
    liberacao_ = sup;
    accept();
}

void TFormFuncoesVnd2_ChecaLiberacaoItensFinal::incItensAlterados(int seq, Currency saldo, bool remover)
{
    alterados_.append({seq, saldo, remover});
}

void TFormFuncoesVnd2_ChecaLiberacaoItensFinal::btnAplicarSaldoClick()
{
    const int l = grid()->Row();
    if (l < 1 || grid()->Cells(cSeq, l).isEmpty()) return;
    const Currency saldo = StrToCurr2(grid()->Cells(cSaldo, l));
    if (saldo <= Currency(0)) Aviso(QStringLiteral("O saldo tem que ser mairo que 0."));
    if (grid()->Cells(cAplicar, l) == QLatin1String("Sim")) Aviso(QStringLiteral("O saldo já foi aplicado a quantidade desse produto."));
    if (!MsgPergunta(QStringLiteral(" Deseja utilizar o saldo do produto para a quantidade vendida?  Ao confirmar os valores do pedido "
                                    "serão alterados. ")))
        Abort();
    incItensAlterados(StrToInt2(grid()->Cells(cSeq, l)), saldo, false);
    grid()->SetCells(cAplicar, l, QStringLiteral("Sim"));
}

void TFormFuncoesVnd2_ChecaLiberacaoItensFinal::procDelete()
{
    const int l = grid()->Row();
    if (grid()->Cells(cAplicar, l) == QLatin1String("Sim")) Aviso(QStringLiteral("O saldo já foi aplicado a quantidade desse produto."));
    incItensAlterados(StrToInt2(grid()->Cells(cSeq, l)), StrToCurr2(grid()->Cells(cSaldo, l)), true);
}

void TFormFuncoesVnd2_ChecaLiberacaoItensFinal::btnApagarTudoClick()
{
    if (!MsgPergunta(QStringLiteral("Confirmar exclusão de todos"))) Abort();
    alterados_.clear();
    for (int l = 1; l < grid()->RowCount(); ++l)
        if (!grid()->Cells(cSeq, l).isEmpty())
            alterados_.append({StrToInt2(grid()->Cells(cSeq, l)), StrToCurr2(grid()->Cells(cSaldo, l)), true});
    grid()->Limpar();
}

void TFormFuncoesVnd2_ChecaLiberacaoItensFinal::btnFinalizarClick()
{
    if (alterados_.isEmpty()) Aviso(QStringLiteral("Nenhuma ação foi executada."));
    const int sup = LiberacaoSupervisor(QStringLiteral("Saldo em estoque indisponível."));
    if (sup <= 0) Abort();
    for (const Alterado &a : std::as_const(alterados_))
        for (tve_Itens &it : ve_Venda().itens) {
            if (it.seq != a.seq) continue;
            it.codSup = sup;
            if (a.remover) {
                it.cancelado = true;
                continue;
            }
            const Currency liquido = it.quant.isZero() ? Currency(0) : it.total / it.quant;
            it.total = liquido * a.saldo;
            it.descAcres = -(it.unitario - liquido) * a.saldo;
            it.quant = a.saldo;
        }
    ve_AtualizaTotais();
    liberacao_ = sup;
    ItensAlteradosLiberacao = true;
    accept();
}

bool ChecaLiberacaoItensFinal(bool supervisao, bool edicao)
{
    ItensAlteradosLiberacao = false;
    TFormFuncoesVnd2_ChecaLiberacaoItensFinal f(supervisao, edicao);
    if (f.Linhas() == 0) return true;
    Dialogos::Executa(f);
    return f.Liberacao() > 0 || ItensAlteradosLiberacao;
}
