#include "sales/analises/UnitAt_VndFaturada.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ControlesRelat.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

std::unique_ptr<TFormRelat> TFormRelat_At_VndFaturada(const QString &titulo, TDataSet &ds, const PosicaoPedidos &posicao,
                                                      bool porFilial)
{
    const QString somas = QStringLiteral("descacres;total;dinheiro;cheque;carteira;cartao");
    auto rel = SQL_TotalizaRelatorio(titulo, ds, somas, porFilial ? QStringLiteral("CODFIL|CODFIL + '.' + FILIAL") : QString(),
                                     QStringLiteral("codfil;filial"));
    double y = rel->bndSumario.altura() + 2;
    const auto linha = [&](const char *nome, const QString &texto, double x, bool negrito) {
        TControleRelat &c = rel->Adiciona(rel->bndSumario, QString::fromLatin1(nome), TipoControleRelat::Rotulo, texto,
                                          QRectF(x, y, 120, 4.5));
        c.fonte = RelFontePadrao(8, negrito);
    };
    linha("lblOutros", QStringLiteral("Posição de Outros Pedidos"), 5, true);
    y += 5;
    linha("lblAberto", QStringLiteral("Aberto:"), 5, true);
    linha("edtAberto", TextoPosicaoPedidos(posicao.abertos, posicao.totalAbertos), 25, false);
    y += 5;
    linha("lblCancelado", QStringLiteral("Cancelado:"), 5, true);
    linha("edtCancelado", TextoPosicaoPedidos(posicao.cancelados, posicao.totalCancelados), 25, false);
    rel->bndSumario.Height = y + 5;
    return rel;
}

TFormAt_VndFaturada::TFormAt_VndFaturada(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_VndFaturada"));
    setWindowTitle(QStringLiteral("Atacado"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(gerencial::Titulo(p, "lblTitulo", QStringLiteral("Relação de Pedidos Faturados")));
    auto *f = new QFormLayout;
    QHBoxLayout *datas = relatfinanc::Periodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    boxFiltro = NovaLista(p, "boxFiltro", OpcoesFiltroPedidosFaturados());
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    lblCodigo = NovoRotulo(p, "lblCodigo", QStringLiteral("Código:"));
    auto *cod = new QHBoxLayout;
    edtCodigo = NovoEditDigitos(p, "edtCodigo", 9);
    edtCodigo->setMaximumWidth(90);
    edtNome = NovoPainel(p, "edtNome", 220);
    cod->addWidget(edtCodigo);
    cod->addWidget(edtNome, 1);
    f->addRow(lblCodigo, cod);
    lay->addLayout(f);
    lay->addStretch();
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
}

void TFormAt_VndFaturada::FormShow()
{
    TFormConfRelat2::FormShow();
    boxFiltro->setCurrentIndex(0);
    boxFiltroClick();
}

void TFormAt_VndFaturada::boxFiltroClick()
{
    const QString f = boxFiltro->currentText();
    edtCodigo->clear();
    edtNome->clear();
    lblCodigo->setText(f + QStringLiteral(":"));
    lblCodigo->setVisible(f != u"Nenhum");
    edtCodigo->setVisible(f != u"Nenhum");
    edtNome->setVisible(f != u"Nenhum" && f != u"Romaneio");
}

void TFormAt_VndFaturada::edtCodigoExit()
{
    const QString f = boxFiltro->currentText();
    if (!edtCodigo->isVisible() || f == u"Romaneio") return;
    const char *modelo = f == u"Cliente" ? "tPessoa" : f == u"Vendedor" ? "tFunario" : f == u"Plano de Venda" ? "tPlanove" : "tRota";
    if (TTabela *m = Dados().Modelo(QString::fromLatin1(modelo)))
        SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, edtNome});
}

void TFormAt_VndFaturada::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtCodigo}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), boxFiltro->currentText()});
    const QString recusa = ValidaPeriodoPedidosFaturados(edtDt1->Data(), edtDt2->Data());
    if (!recusa.isEmpty()) Aviso(recusa);
    ParametrosPedidosFaturados p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.filtro = boxFiltro->currentText();
    p.codigo = edtCodigo->text().trimmed().toLongLong();
    p.nomeFiltro = edtNome->text();
    const PosicaoPedidos posicao = PosicaoPedidosFaturados(p);
    const ClausulaSql c = ConsultaPedidosFaturados(p);
    TQuery &q = Dados().tQry1;
    if (SQL_Consulta(c.texto, c.params, &q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    static const QList<QPair<const char *, const char *>> titulos = {
        {"numero", "Número"},     {"emissao", "Emissão"}, {"cliente", "Cliente"}, {"descacres", "Desc./Acrés."},
        {"total", "Total"},       {"faturado", "Faturado em"}, {"dinheiro", "Dinheiro"}, {"cheque", "Cheque"},
        {"carteira", "Carteira"}, {"cartao", "Cartão"},
    };
    for (const auto &[campo, titulo] : titulos)
        if (TField *f = q.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
    for (const char *c : {"emissao", "faturado"})
        if (TField *f = q.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    for (const char *c : {"descacres", "total", "dinheiro", "cheque", "carteira", "cartao"})
        if (TField *f = q.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    const bool porFilial = SessaoAtual().variasFiliais && !FiltraFilialAtual();
    TFormRelat_At_VndFaturada(TituloPedidosFaturados(p), q, posicao, porFilial)->Visualizar();
}
