/*
 * Shows the rows of a receivables query as text in a grid. MostrarReceberPedido fills the shared
 * query tQry1 and opens the form, and FormShow copies the open result into the grid. The rows
 * travel only through that query, so tQry1 must not be reused between the SELECT and FormShow.
 */
#include "sales/wholesale/UnitAt_ReceberPedido.h"

#include "frame/forms/Construcao.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/messages/StatusEscopo.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormAt_ReceberPedido::TFormAt_ReceberPedido(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Documentos Receber do Pedido"));
    auto *lay = new QVBoxLayout(this);
    lblTitulo = NovoRotulo(this, "lblTitulo");
    lay->addWidget(lblTitulo);
    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                      QStringLiteral("Valor Aberto"), QStringLiteral("Posição")});
    grid->SetLarguras({80, 100, 90, 90, 90});
    lay->addWidget(grid, 1);
    auto *fechar = NovoBotao(this, "btnFechar", QStringLiteral("Fechar"));
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    lay->addWidget(fechar, 0, Qt::AlignRight);
}

void TFormAt_ReceberPedido::FormShow()
{
    TFormPadrao::FormShow();
    // Emptied first, so that showing the form again does not append to the rows of the previous
    // showing.
    grid->Limpar();
    TQuery &q = Dados().tQry1;
    // A closed query leaves the grid empty. The rows are turned into text, so the grid does not
    // need tQry1 afterwards: docto "123 " with parcela "1" shows as "123/1", and a posicao other
    // than AB reads Quitado.
    if (q.Active())
        for (q.First(); !q.Eof(); q.Next())
            grid->Adicionar({q.FieldByName(QStringLiteral("docto")).AsString().trimmed() + u'/' +
                                 q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("vencto")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                             CurrToStr2(q.FieldByName(QStringLiteral("valor")).AsCurrency()),
                             CurrToStr2(q.FieldByName(QStringLiteral("valorab")).AsCurrency()),
                             q.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == QLatin1String("AB")
                                 ? QStringLiteral("Aberto")
                                 : QStringLiteral("Quitado")});
    lblTitulo->setText(QStringLiteral(" :: Documentos receber do pedido %1 :: ").arg(Tag()));
}

void MostrarReceberPedido(int venda, int numero)
{
    MsgStatusEscopo status(QStringLiteral("Processando..."));
    // Cancelled rows have to be left out here, because FormShow would label a posicao of CA as
    // Quitado.
    SQL_Consulta(QStringLiteral("SELECT docto, parcela, vencto, valor, valorab, posicao FROM receber "
                                "WHERE processo = :v AND posicao <> 'CA' ORDER BY parcela"),
                 {{QStringLiteral("v"), venda}}, &Dados().tQry1);
    if (Dados().tQry1.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    MsgStatus();
    AbrirForm<TFormAt_ReceberPedido>(numero);
}
