#include "stock/gradecor/UnitEstInformaGradeCor_Refcia.h"

#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "registers/produtos/DialogosEstoque.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString qt(Currency q) { return est_TextoQuantidade(q); }

} // namespace

TFormEstInformaGradeCor_Refcia::TFormEstInformaGradeCor_Refcia(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormEstInformaGradeCor_Refcia"));
    setWindowTitle(QStringLiteral("Selecione uma Referência"));
    SetNoTransaction();
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *cab = new QHBoxLayout;
    const auto rotulo = [&](const QString &texto, const QString &nome) {
        auto *r = new QLabel(texto, pnlCampos());
        cab->addWidget(r);
        auto *v = new QLabel(pnlCampos());
        v->setObjectName(nome);
        cab->addWidget(v);
        return std::pair{r, v};
    };
    lblDescricao_ = rotulo(QStringLiteral("Descrição:"), QStringLiteral("lblDescricao")).second;
    lblUnidade_ = rotulo(QStringLiteral("Unidade:"), QStringLiteral("lblUnidade")).second;
    lblQtMovimentar_ = rotulo(QStringLiteral("Qt. Movimentar:"), QStringLiteral("lblQtMovimentar")).second;
    auto adefinir = rotulo(QStringLiteral("A Definir:"), QStringLiteral("lblADefinir"));
    rotADefinir_ = adefinir.first;
    lblADefinir_ = adefinir.second;
    cab->addStretch();
    raiz->addLayout(cab);
    auto *painel = new QHBoxLayout;
    painel->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlCampos()));
    edtQuant_ = NovoControle<QLineEdit>(pnlCampos(), "edtQuant");
    painel->addWidget(edtQuant_);
    painel->addStretch();
    raiz->addLayout(painel);
    edtQuant_->setEnabled(false);
    connect(edtQuant_, &QLineEdit::returnPressed, this, [this] {
        try {
            InformaQuantidade(edtQuant_->text().trimmed().isEmpty() ? Currency(0) : StrToCurr2(edtQuant_->text()));
        } catch (const EAbort &) {
        }
    });
    btnF8_ = new QPushButton(QStringLiteral("F8 - Atribuição de Grade/Cor ao Item"), this);
    btnF8_->setObjectName(QStringLiteral("btnF8"));
    raiz->addWidget(btnF8_);
    connect(btnF8_, &QPushButton::clicked, this, [this] {
        try {
            btnF8Click();
        } catch (const EAbort &) {
        }
    });
    grid()->SetColunas({QStringLiteral("Grade"), QStringLiteral("Cor"), QStringLiteral("Código"), QStringLiteral("Saldo"),
                        QStringLiteral("Cód.Grade"), QStringLiteral("Cód.Cor"), QStringLiteral("Qt. Loja"),
                        QStringLiteral("Qt. Dep."), QStringLiteral("Lançado")});
    grid()->SetLarguras({80, 140, 120, 70, 0, 0, 0, 0, 70});
    // a double click finalizes as F7 does, once (the base's own double click is replaced)
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF7Click(); }); });
}

void TFormEstInformaGradeCor_Refcia::SetParametros(int modo, Currency quantidade)
{
    modo_ = modo;
    quantidade_ = quantidade.abs();
}

int TFormEstInformaGradeCor_Refcia::produto() const { return modo_ > 0 ? modo_ : CheckCadEstoque().codigo; }

Currency TFormEstInformaGradeCor_Refcia::celula(int coluna, int linha) const
{
    const QString t = grid()->Cells(coluna, linha).trimmed();
    return t.isEmpty() ? Currency(0) : StrToCurr2(t);
}

void TFormEstInformaGradeCor_Refcia::FormShow()
{
    TFormRegLancto::FormShow();
    Consulta();
}

void TFormEstInformaGradeCor_Refcia::Consulta()
{
    const bool distribui = modo_ > 0;
    grid()->Limpar();
    TQuery p;
    p.SetSQL(QStringLiteral("SELECT nome, un FROM estoque WHERE codigo = :c"));
    p.Param(QStringLiteral("c"), produto());
    p.Open();
    lblDescricao_->setText(p.IsEmpty() ? QString() : p.Fields(0).AsString().trimmed());
    lblUnidade_->setText(p.IsEmpty() ? QString() : p.Fields(1).AsString().trimmed());
    lblQtMovimentar_->setText(qt(quantidade_));
    rotADefinir_->setVisible(distribui);
    lblADefinir_->setVisible(distribui);

    TQuery q;
    q.SetSQL(QStringLiteral("SELECT q.grade, q.cor, g.nome AS nomegrade, c.nome AS nomecor, q.codfil, q.qtl, q.qtd "
                            "FROM estqt q INNER JOIN grade g ON g.codigo = q.grade INNER JOIN cor c ON c.codigo = q.cor "
                            "WHERE q.codprod = :p ORDER BY g.nome, c.nome"));
    q.Param(QStringLiteral("p"), produto());
    q.Open();
    const int filial = SessaoAtual().codFilial;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString grade = QString::number(q.FieldByName(QStringLiteral("grade")).AsInteger());
        const QString cor = QString::number(q.FieldByName(QStringLiteral("cor")).AsInteger());
        if (!grid()->Locates({ColCodGrade, ColCodCor}, {grade, cor}))
            grid()->Adicionar({q.FieldByName(QStringLiteral("nomegrade")).AsString().trimmed(),
                               q.FieldByName(QStringLiteral("nomecor")).AsString().trimmed(),
                               est_MontaCodBarGradeCor(produto(), grade.toInt(), cor.toInt()), qt(Currency(0)), grade, cor,
                               qt(Currency(0)), qt(Currency(0)), qt(Currency(0))});
        if (q.FieldByName(QStringLiteral("codfil")).AsInteger() != filial)
            continue;
        const int r = grid()->Row();
        const Currency loja = q.FieldByName(QStringLiteral("qtl")).AsCurrency();
        const Currency dep = q.FieldByName(QStringLiteral("qtd")).AsCurrency();
        grid()->SetCells(ColSaldo, r, qt(celula(ColSaldo, r) + loja + dep));
        grid()->SetCells(ColQtLoja, r, qt(celula(ColQtLoja, r) + loja));
        grid()->SetCells(ColQtDep, r, qt(celula(ColQtDep, r) + dep));
    }
    if (distribui)
        for (const b_ItensLancSeq &item : itensLancados())
            if (item.codigo == modo_)
                for (const b_GradesCorItem &gc : item.gradesCor)
                    if (grid()->Locates({ColCodGrade, ColCodCor}, {QString::number(gc.grade), QString::number(gc.cor)}))
                        grid()->SetCells(ColLancado, grid()->Row(), qt(celula(ColLancado, grid()->Row()) + gc.quantidade));
    grid()->setColumnHidden(ColSaldo, !tConfig::Liga(QStringLiteral("Est_exibeQuantConAux")));
    for (int c : {ColCodGrade, ColCodCor, ColQtLoja, ColQtDep})
        grid()->setColumnHidden(c, true);
    grid()->setColumnHidden(ColLancado, !distribui);
    btnF8_->setVisible(!DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutAtribGradeCor")));
    if (!grid()->Vazia())
        grid()->SetRow(1);
    qtLancado();
    grid()->setFocus();
}

Currency TFormEstInformaGradeCor_Refcia::qtLancado()
{
    Currency t;
    for (int r = 1; r < grid()->RowCount(); ++r)
        t += celula(ColLancado, r);
    lblADefinir_->setText(qt(quantidade_ - t));
    return t;
}

void TFormEstInformaGradeCor_Refcia::ativaGetQuant(bool abre)
{
    edtQuant_->setEnabled(abre);
    grid()->setEnabled(!abre);
    for (auto *b : findChildren<QPushButton *>())
        if (b->objectName().startsWith(QLatin1String("btnF")))
            b->setEnabled(!abre);
    if (abre)
        edtQuant_->setFocus();
    else
        grid()->setFocus();
}

void TFormEstInformaGradeCor_Refcia::EnterNaLinha(const QString &digito)
{
    if (grid()->Vazia())
        return;
    const int r = grid()->Row();
    if (modo_ <= 0) {
        if (!digito.isEmpty())
            return;
        if (pergunta(QStringLiteral("Confirma seleção?\n\n    Registro:  %1 / %2\n    Código:  %3\n    Saldo:  %4")
                         .arg(grid()->Cells(ColGrade, r), grid()->Cells(ColCor, r), grid()->Cells(ColCodigo, r),
                              grid()->Cells(ColSaldo, r))))
            btnF7Click();
        return;
    }
    if (digito.isEmpty()) {
        Currency resta = quantidade_ - qtLancado();
        if (resta < Currency(0))
            resta = Currency(0);
        edtQuant_->setText(CurrToStr2(resta, 2));
    } else {
        edtQuant_->setText(digito);
    }
    ativaGetQuant(true);
    edtQuant_->setCursorPosition(int(edtQuant_->text().size()));
}

void TFormEstInformaGradeCor_Refcia::InformaQuantidade(Currency quantidade)
{
    ativaGetQuant(false);
    if (grid()->Vazia())
        return;
    grid()->SetCells(ColLancado, grid()->Row(), qt(quantidade));
    if (qtLancado() == quantidade_)
        btnF7Click();
}

void TFormEstInformaGradeCor_Refcia::btnF7Click()
{
    if (grid()->Vazia())
        Aviso(QStringLiteral("Não é possível finalizar.\nRegistro não encontrado."));
    const int r = grid()->Row();
    if (modo_ <= 0) {
        b_CheckCadEstoque &item = CheckCadEstoque();
        item.grade = grid()->Cells(ColCodGrade, r).toInt();
        item.descGrade = grid()->Cells(ColGrade, r);
        item.cor = grid()->Cells(ColCodCor, r).toInt();
        item.descCor = grid()->Cells(ColCor, r);
        item.qtl = celula(ColQtLoja, r);
        item.qtd = celula(ColQtDep, r);
    } else {
        if (qtLancado() != quantidade_)
            Aviso(QStringLiteral("Quantidade a movimentar não concluída."));
        const int i = est_IndiceItemLanc(modo_);
        if (i >= 0) {
            QList<b_GradesCorItem> &lista = itensLancados()[i].gradesCor;
            lista.clear();
            for (int l = 1; l < grid()->RowCount(); ++l) {
                const Currency q = celula(ColLancado, l);
                if (q <= Currency(0))
                    continue;
                lista.append(b_GradesCorItem{grid()->Cells(ColCodGrade, l).toInt(), grid()->Cells(ColCodCor, l).toInt(),
                                             grid()->Cells(ColGrade, l), grid()->Cells(ColCor, l), q});
            }
        }
    }
    confirmado_ = true;
    accept();
}

void TFormEstInformaGradeCor_Refcia::btnF8Click()
{
    if (DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutAtribGradeCor")))
        Aviso(QStringLiteral("Acesso não permitido."));
    {
        TFormRegEstoqueConfGradeCor conf(this);
        conf.SetTag(produto());
        Dialogos::Executa(conf);
    }
    Consulta();
}

bool TFormEstInformaGradeCor_Refcia::FormKeyDown(int tecla, Qt::KeyboardModifiers m)
{
    if (grid()->hasFocus() && m == Qt::NoModifier) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EnterNaLinha();
            return true;
        }
        if (modo_ > 0 && tecla >= Qt::Key_0 && tecla <= Qt::Key_9) {
            EnterNaLinha(QString(QChar(u'0' + (tecla - Qt::Key_0))));
            return true;
        }
    }
    if (tecla == Qt::Key_F8) {
        if (btnF8_->isVisible() && btnF8_->isEnabled())
            btnF8Click();
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, m);
}

void InstalaDialogoGradeCorRefcia()
{
    SetDialogoGradeCorRefcia([](int modo, Currency quantidade) {
        TFormEstInformaGradeCor_Refcia f;
        f.SetParametros(modo, quantidade);
        Dialogos::Executa(f);
        return f.Confirmado();
    });
}
