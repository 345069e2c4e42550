#include "sales/wholesale/UnitAT_VendorAdicAFV.h"

#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/EmTransacao.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

int VendorPrincipalAFV = 0;

TFormAT_VendorAdicAFV::TFormAT_VendorAdicAFV(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAT_VendorAdicAFV"));
    setWindowTitle(QStringLiteral("Formulário Vendedores Adicionais AFV"));
    setPergunta(QString());
    auto *caixa = new QGroupBox(QStringLiteral("Vendedores do Cliente"), pnlCampos());
    auto *lay = new QVBoxLayout(caixa);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Vendedor:"), caixa));
    edtVendor = new QLineEdit(caixa);
    edtVendor->setObjectName(QStringLiteral("edtVendor"));
    edtVendor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtVendor));
    edtNomeVendor = new QLabel(caixa);
    edtNomeVendor->setObjectName(QStringLiteral("edtNomeVendor"));
    auto *incluir = new QPushButton(QStringLiteral("Incluir"), caixa);
    incluir->setObjectName(QStringLiteral("btnIncluir"));
    auto *excluir = new QPushButton(QStringLiteral("F3 - Excluir"), caixa);
    excluir->setObjectName(QStringLiteral("btnF3"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtVendor, edtNomeVendor, incluir, excluir}) linha->addWidget(w);
    lay->addLayout(linha);
    grid = new tGrade(caixa);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Vendedor"), QStringLiteral("codCliente")});
    grid->setColumnHidden(2, true);
    lay->addWidget(grid);
    (new QVBoxLayout(pnlCampos()))->addWidget(caixa);
    connect(edtVendor, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtVendorExit(); }); });
    connect(incluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirClick(); }); });
    connect(excluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF3Click(); }); });
}

void TFormAT_VendorAdicAFV::FormShow()
{
    TFormConfRelat2::FormShow();
    edtVendor->clear();
    edtNomeVendor->clear();
    cliente_ = Tag();
    grid->Limpar();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT a.codvendor, f.nome, a.codcliente FROM at_funario_vendoradicafv a "
                                "LEFT JOIN at_funario f ON f.codigo = a.codvendor WHERE a.codcliente = :c ORDER BY a.codvendor"),
                 {{QStringLiteral("c"), cliente_}}, &q);
    for (q.First(); !q.Eof(); q.Next())
        grid->Adicionar({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed()});
}

void TFormAT_VendorAdicAFV::edtVendorExit()
{
    edtNomeVendor->clear();
    const int cod = StrToInt2(edtVendor->text());
    if (cod <= 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM at_funario WHERE codigo = :c AND codigo <> :p"),
                 {{QStringLiteral("c"), cod}, {QStringLiteral("p"), VendorPrincipalAFV}}, &q);
    if (q.IsEmpty()) {
        edtVendor->clear();
        return;
    }
    edtNomeVendor->setText(q.Fields(0).AsString().trimmed());
}

void TFormAT_VendorAdicAFV::btnIncluirClick()
{
    edtVendorExit();
    VerificaEdits({edtVendor}, {QStringLiteral("Codigo Vendedor")});
    const QString cod = QString::number(StrToInt2(edtVendor->text()));
    if (grid->Locate(0, cod))
        Alo(QStringLiteral("Registro já lançado."));
    else
        grid->Adicionar({cod, edtNomeVendor->text(), QString::number(cliente_)});
    edtVendor->clear();
    edtNomeVendor->clear();
}

void TFormAT_VendorAdicAFV::btnF3Click()
{
    if (grid->Vazia()) return;
    if (!MsgPergunta(QStringLiteral("Confirma a exclusão."))) Abort();
    const int l = std::max(1, grid->Row());
    SQL_Executa(QStringLiteral("DELETE FROM at_funario_vendoradicafv WHERE codcliente = :c AND codvendor = :v"),
                {{QStringLiteral("c"), StrToInt2(grid->Cells(2, l))}, {QStringLiteral("v"), StrToInt2(grid->Cells(0, l))}});
    grid->SetRow(l);
    grid->ExcluirLinha();
}

void TFormAT_VendorAdicAFV::ProcessarRelat()
{
    if (grid->Vazia()) Aviso(QStringLiteral("Nenhum vendedor adicional informado."));
    EmTransacao([&] {
        SQL_Executa(QStringLiteral("DELETE FROM at_funario_vendoradicafv WHERE codcliente = :c"), {{QStringLiteral("c"), cliente_}});
        for (int l = 1; l < grid->RowCount(); ++l) {
            if (grid->Cells(0, l).trimmed().isEmpty()) continue;
            SQL_Executa(QStringLiteral("INSERT INTO at_funario_vendoradicafv (codvendor, codcliente) VALUES (:v, :c)"),
                        {{QStringLiteral("v"), StrToInt2(grid->Cells(0, l))}, {QStringLiteral("c"), cliente_}});
        }
    });
    accept();
}
