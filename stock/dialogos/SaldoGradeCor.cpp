#include "stock/dialogos/SaldoGradeCor.h"

#include "stock/posting/Locais.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

AbreHistoricoItem g_historico;

Currency le(const QString &t) { return t.trimmed().isEmpty() ? Currency(0) : StrToCurr2(t); }

} // namespace

void SetAbreHistoricoItem(AbreHistoricoItem abre) { g_historico = std::move(abre); }

TFormRegEstoque_SaldoGradeCor::TFormRegEstoque_SaldoGradeCor(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Saldo em Estoque"));
    SetNoTransaction();
    Controle<QPushButton>("btnF7")->hide();
    Controle<QPushButton>("btnF3")->hide();
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *cab = new QFormLayout;
    lblCodigo_ = NovoRotulo(pnlCampos(), "lblCodigo");
    lblDescricao_ = NovoRotulo(pnlCampos(), "lblDescricao");
    lblUn_ = NovoRotulo(pnlCampos(), "lblUn");
    cab->addRow(QStringLiteral("Código:"), lblCodigo_);
    cab->addRow(QStringLiteral("Descrição:"), lblDescricao_);
    cab->addRow(QStringLiteral("Un.:"), lblUn_);
    lay->addLayout(cab);
    auto *botoes = new QHBoxLayout;
    const QList<QPair<const char *, const char *>> nomes = {
        {"btnF5", "F5.Histórico Mov."}, {"btnF6", "F6.Local"}, {"btnGrade", "&Grade"}, {"btnCor", "&Cor"}};
    for (const auto &n : nomes) {
        auto *b = new QPushButton(QString::fromUtf8(n.second), pnlCampos());
        b->setObjectName(QLatin1String(n.first));
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    lay->addLayout(botoes);
    pnlFiliais_ = NovoControle<QWidget>(pnlCampos(), "pnlFiliais");
    auto *layF = new QVBoxLayout(pnlFiliais_);
    filiais_ = new tGrade(pnlFiliais_);
    filiais_->setObjectName(QStringLiteral("gridFiliais"));
    filiais_->SetColunas({QStringLiteral("Código"), QStringLiteral("Razão Social")});
    layF->addWidget(filiais_);
    lay->addWidget(pnlFiliais_);
    Controle<QPushButton>("btnF5")->setVisible(SessaoAtual().modoExecucao == 1);
    connect(Controle<QPushButton>("btnF5"), &QPushButton::clicked, this, [this] { try { btnF5Click(); } catch (const EAbort &) {} });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] { try { btnF6Click(); } catch (const EAbort &) {} });
    connect(Controle<QPushButton>("btnGrade"), &QPushButton::clicked, this, [this] { Lista(QStringLiteral("GRADE")); });
    connect(Controle<QPushButton>("btnCor"), &QPushButton::clicked, this, [this] { Lista(QStringLiteral("COR")); });
}

void TFormRegEstoque_SaldoGradeCor::FormShow()
{
    TFormRegLancto::FormShow();
    codigo_ = Tag();
    Controle<QPushButton>("btnF6")->setVisible(tConfig::EST_ESTOQUEDEPOSITO());
    if (QWidget *p = JanelaPrincipal()) resize(p->width() - p->width() / 5, p->height() - p->width() / 7);
    TQuery p;
    p.SetSQL(QStringLiteral("SELECT nome, un, lote FROM estoque WHERE codigo = :c"));
    p.Param(QStringLiteral("c"), codigo_);
    p.Open();
    lblCodigo_->setText(QString::number(codigo_));
    lblDescricao_->setText(p.IsEmpty() ? QString() : p.Fields(0).AsString().trimmed());
    lblUn_->setText(p.IsEmpty() ? QString() : p.Fields(1).AsString().trimmed());
    controlaLote_ = tConfig::EST_LOTE() && !p.IsEmpty() && p.Fields(2).AsString().trimmed() == QLatin1String("1");

    TQuery f;
    f.SetSQL(QStringLiteral("SELECT codigo, nome, cnpj, sigla FROM filiais WHERE inativo = '0' OR inativo IS NULL ORDER BY codigo"));
    f.Open();
    filiais_->Limpar();
    codFiliais_.clear();
    QStringList titulos{QStringLiteral("Cód."), QStringLiteral("Descrição"), QStringLiteral("Total")};
    for (f.First(); !f.Eof(); f.Next()) {
        const QString sigla = f.Fields(3).AsString().trimmed();
        const QString nome = f.Fields(1).AsString().trimmed();
        filiais_->Adicionar({f.Fields(0).AsString(), sigla.isEmpty() ? nome : QStringLiteral("[%1] %2").arg(sigla, nome)});
        codFiliais_ << f.Fields(0).AsInteger();
        titulos << (sigla.isEmpty() ? QStringLiteral("Filial %1").arg(f.Fields(0).AsInteger()) : sigla);
    }
    variasFiliais_ = codFiliais_.size() > 1;
    pnlFiliais_->setVisible(variasFiliais_);
    grid()->SetColunas(titulos);
    if (!tConfig::Est_GradeCor()) {
        Controle<QPushButton>("btnGrade")->hide();
        Controle<QPushButton>("btnCor")->hide();
    }
    Lista(tConfig::Est_GradeCor() ? QStringLiteral("GRADE") : QStringLiteral("ESTLOTE"));
}

void TFormRegEstoque_SaldoGradeCor::Lista(const QString &tipo)
{
    MsgStatus(QStringLiteral("Aguarde..."), 0);
    tipo_ = tipo;
    const bool lotes = tipo == QLatin1String("ESTLOTE");
    const QString tabela = lotes ? QStringLiteral("estlote") : tipo.toLower();
    const QString chave = lotes ? QStringLiteral("lote") : tipo.toLower();
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT MAX(g.codigo) AS codpk, MAX(g.nome) AS nome, q.codfil, MAX(f.sigla) AS sigla, %1"
                            "SUM(q.qtl) AS qtl, SUM(q.qtd) AS qtd FROM estqt q LEFT JOIN %2 g ON g.codigo = q.%3 "
                            "LEFT JOIN filiais f ON f.codigo = q.codfil WHERE q.codprod = :c%4 "
                            "GROUP BY g.codigo, g.nome, q.codfil%5 ORDER BY MAX(g.nome)%6")
                 .arg(lotes ? QStringLiteral("MAX(g.dtvalid) AS dtvalid, ") : QString(), tabela, chave,
                      variasFiliais_ ? QStringLiteral(" AND (f.inativo = '0' OR f.inativo IS NULL)") : QString(),
                      lotes ? QStringLiteral(", g.dtvalid") : QString(), lotes ? QStringLiteral(", MAX(g.dtvalid)") : QString()));
    q.Param(QStringLiteral("c"), codigo_);
    q.Open();
    grid()->Limpar();
    codLinhas_.clear();
    const int colunas = grid()->ColCount();
    QHash<int, int> linhaDoCodigo;
    for (q.First(); !q.Eof(); q.Next()) {
        const int cod = q.Fields(0).AsInteger();
        int r = linhaDoCodigo.value(cod, 0);
        if (r == 0) {
            QString desc = q.Fields(1).AsString().trimmed();
            if (lotes && !q.FieldByName(QStringLiteral("DTVALID")).IsNull())
                desc += QStringLiteral(" (%1)").arg(q.FieldByName(QStringLiteral("DTVALID")).AsDate().toString(QStringLiteral("dd/MM/yyyy")));
            QStringList l{QString::number(cod), desc, QString()};
            for (int c = 3; c < colunas; ++c) l << QStringLiteral("0");
            r = grid()->Adicionar(l);
            linhaDoCodigo.insert(cod, r);
            codLinhas_ << cod;
        }
        const int filial = q.FieldByName(QStringLiteral("CODFIL")).AsInteger();
        int col = colunas - 1;
        if (variasFiliais_) {
            const int i = int(codFiliais_.indexOf(filial));
            if (i < 0) {
                MsgStatus();
                Aviso(QStringLiteral("Registro de Filial não encontrado.\nCódigo: %1").arg(filial));
            }
            col = 3 + i;
        }
        const Currency v = le(grid()->Cells(col, r)) + q.FieldByName(QStringLiteral("QTL")).AsCurrency() +
                           q.FieldByName(QStringLiteral("QTD")).AsCurrency();
        grid()->SetCells(col, r, est_TextoQuantidade(v));
    }
    const int linhas = grid()->Vazia() ? 0 : grid()->RowCount() - 1;
    for (int r = 1; r <= linhas; ++r) {
        Currency t;
        for (int c = 3; c < colunas; ++c) t += le(grid()->Cells(c, r));
        grid()->SetCells(2, r, est_TextoQuantidade(t));
    }
    if (linhas > 1) {
        QStringList total{QString(), QStringLiteral("Total")};
        for (int c = 2; c < colunas; ++c) {
            Currency t;
            for (int r = 1; r <= linhas; ++r) t += le(grid()->Cells(c, r));
            total << est_TextoQuantidade(t);
        }
        grid()->Adicionar(total);
    }
    grid()->setColumnHidden(1, !tConfig::Est_GradeCor() && !controlaLote_ && linhas == 1);
    MsgStatus();
}

int TFormRegEstoque_SaldoGradeCor::filialSelecionada() const
{
    if (!variasFiliais_) return codFiliais_.value(0, SessaoAtual().codFilial);
    const int col = grid()->currentColumn();
    if (col < 3 || col - 3 >= codFiliais_.size()) Aviso(QStringLiteral("Favor selecionar uma coluna de filial."));
    return codFiliais_[col - 3];
}

void TFormRegEstoque_SaldoGradeCor::btnF5Click()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    const int filial = filialSelecionada();
    if (!g_historico) Aviso(QStringLiteral("Função indisponível neste momento."));
    g_historico(codigo_, filial, tipo_, codLinhas_.value(grid()->Row() - 1, 0));
}

void TFormRegEstoque_SaldoGradeCor::btnF6Click()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    const int filial = filialSelecionada();
    const int r = grid()->Row();
    const int cod = codLinhas_.value(r - 1, 0);
    const QString coluna = tipo_ == QLatin1String("ESTLOTE") ? QStringLiteral("lote") : tipo_.toLower();
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT SUM(qtl) AS qtl, SUM(qtd) AS qtd FROM estqt WHERE codprod = :c AND codfil = :f%1")
                 .arg(cod != 0 ? QStringLiteral(" AND %1 = :k").arg(coluna) : QString()));
    q.Param(QStringLiteral("c"), codigo_).Param(QStringLiteral("f"), filial);
    if (cod != 0) q.Param(QStringLiteral("k"), cod);
    q.Open();
    const QString desc = grid()->Cells(1, r).trimmed();
    Alo(QStringLiteral("Local de Estoque\n") + (desc.isEmpty() ? QString() : QStringLiteral("Descrição:  %1\n").arg(desc)) +
        QStringLiteral("\n    Loja:  %1\n    Depósito:  %2")
            .arg(est_TextoQuantidade(q.Fields(0).AsCurrency()), est_TextoQuantidade(q.Fields(1).AsCurrency())));
}

bool TFormRegEstoque_SaldoGradeCor::FormKeyDown(int tecla, Qt::KeyboardModifiers m)
{
    if (tecla == Qt::Key_F5 && Controle<QPushButton>("btnF5")->isVisible()) {
        btnF5Click();
        return true;
    }
    if (tecla == Qt::Key_F6 && Controle<QPushButton>("btnF6")->isVisible()) {
        btnF6Click();
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, m);
}
