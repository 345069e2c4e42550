#include "purchasing/relatorios/UnitCompraRelatPrecific.h"

#include "purchasing/documento/RelatoriosItensCompra.h"

#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

struct Coluna
{
    const char *nome, *titulo, *campo;
    double x, w;
    const char *mascara;
};

}  // namespace

TFormRelatCompraPrecific::TFormRelatCompraPrecific(bool precificados)
{
    const Coluna colunas[] = {{"Codigo", "Código", "CODPROD", 0, 13, nullptr},
                              {"Nome", "Descrição", "NOME", 14, 56, nullptr},
                              {"CustoAnt", "Custo Ant.", "CUSTOANT", 71, 14, "###,###,##0.00"},
                              {"Custo", "Custo Atual", "CUSTO", 86, 14, "###,###,##0.00"},
                              {"Lucro", "Lucro (%)", "LUCRO", 101, 12, "###,##0.00"},
                              {"Venda", "Venda", "VENDA", 114, 14, "###,###,##0.00"},
                              {"LucroAtu", "Lucro Atu.", "LUCROATU", 129, 13, "###,##0.00"},
                              {"Sujestao", "Sugestão", "SUJESTAO", 143, 14, "###,###,##0.00"},
                              {"Precific", "Precificação", "PRECIFIC", 158, 17, "###,###,##0.00"},
                              {"Quant", "Quant.", "QUANT", 176, 14, "###,###,##0.000"}};
    for (const Coluna &c : colunas) {
        const QString nome = QString::fromLatin1(c.nome);
        TControleRelat &l = Adiciona(bndCabecalho, QStringLiteral("lbl") + nome, TipoControleRelat::Rotulo, QString::fromUtf8(c.titulo),
                                     QRectF(c.x, 0, c.w, 4));
        l.fonte = RelFontePadrao(7, true);
        TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("edt") + nome, TipoControleRelat::Campo, QString::fromLatin1(c.campo),
                                     QRectF(c.x, 0, c.w, 4));
        if (c.mascara) {
            d.mascara = QString::fromLatin1(c.mascara);
            d.alinhamento = l.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        }
    }
    if (!precificados) {
        // the price is written by hand into the box
        TControleRelat *p = Controle(QStringLiteral("edtPrecific"));
        p->tipo = TipoControleRelat::Rotulo;
        p->texto = QStringLiteral("[                ]");
        p->alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    }
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("FORNECEDOR"));
    TControleRelat &cab = Adiciona(g.cabecalho, QStringLiteral("expFornecedor"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 0.5, 190, 4.5));
    cab.fonte = RelFontePadrao(8, true);
    cab.calculo = [precificados](const RelContexto &c) {
        const QString f = c.valor(QStringLiteral("FORNECEDOR")).toString().trimmed();
        if (!precificados) return f;
        return f + QStringLiteral(" - Precificado em ") +
               c.valor(QStringLiteral("PRECIFICDT")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
               QStringLiteral(" por ") + c.valor(QStringLiteral("USUARIO")).toString().trimmed();
    };
    g.cabecalho.Height = 5.5;
    TControleRelat &rod = Adiciona(g.rodape, QStringLiteral("expRegistros"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 0.5, 80, 4));
    rod.calculo = [](const RelContexto &c) { return QString::number(c.quantidade()) + QStringLiteral(" Registro(s)"); };
    TControleRelat &tot = Adiciona(bndSumario, QStringLiteral("expTotal"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 1, 80, 4));
    tot.calculo = [](const RelContexto &c) {
        return QStringLiteral("Total de ") + QString::number(c.quantidade()) + QStringLiteral(" Registro(s)");
    };
}

TFormCompraRelatPrecific::TFormCompraRelatPrecific(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraRelatPrecific"));
    setWindowTitle(QStringLiteral("Módulo de Compras - Precificação"));
    auto *f = new QFormLayout(pnlCampos());
    edtDt1 = NovoControle<TEditDate>(pnlCampos(), "edtDt1");
    edtDt2 = NovoControle<TEditDate>(pnlCampos(), "edtDt2");
    auto *datas = new QHBoxLayout;
    datas->addWidget(edtDt1);
    datas->addWidget(edtDt2);
    datas->addStretch();
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    boxOpcao = NovaLista(pnlCampos(), "boxOpcao", {QStringLiteral("A Precificar"), QStringLiteral("Precificados")});
    f->addRow(QStringLiteral("Opções:"), boxOpcao);
    boxCustoDif = NovaCaixa(pnlCampos(), "boxCustoDif", QStringLiteral("Exibir somente os itens com custo diferente."));
    f->addRow(boxCustoDif);
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Fornecedor"), QStringLiteral("Número")});
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    lblCodigo = NovoRotulo(pnlCampos(), "lblCodigo");
    edtCodigo = NovoEdit(pnlCampos(), "edtCodigo", 20);
    pnlNome = NovoPainel(pnlCampos(), "pnlNome", 260);
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(edtCodigo);
    codigo->addWidget(pnlNome, 1);
    f->addRow(lblCodigo, codigo);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    const QDate hoje = QDate::currentDate();
    edtDt1->SetData(hoje.addDays(1 - hoje.day()));
    edtDt2->SetData(hoje);
    boxFiltroChange();
}

void TFormCompraRelatPrecific::boxFiltroChange()
{
    edtCodigo->clear();
    pnlNome->clear();
    compra_ = 0;
    const int f = boxFiltro->currentIndex();
    lblCodigo->setText(f == 2 ? QStringLiteral("Número:") : QStringLiteral("Fornecedor:"));
    AcessarVisible({lblCodigo, edtCodigo, pnlNome}, f > 0);
}

void TFormCompraRelatPrecific::edtCodigoExit()
{
    pnlNome->clear();
    compra_ = 0;
    const QString texto = edtCodigo->text().trimmed();
    if (texto.isEmpty()) return;
    if (boxFiltro->currentIndex() == 2) {
        edtCodigo->setText(soNumero(texto));
        QString fornecedor;
        compra_ = LocalizaCompraPorNumero(texto, &fornecedor);
        pnlNome->setText(fornecedor);
        return;
    }
    TTabela *m = Dados().Modelo(QStringLiteral("tPessoa"));
    RestricaoConsulta r(QStringLiteral(" WHERE ( cliente.codigo IN ( SELECT fornec FROM compra WHERE posicao = 'F' ) ) "));
    if (m) SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, pnlNome});
}

void TFormCompraRelatPrecific::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtCodigo}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), lblCodigo->text()});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    ParametrosRelatPrecific p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.precificados = boxOpcao->currentIndex() == 1;
    p.somenteCustoDiferente = boxCustoDif->isChecked();
    p.codfil = SessaoAtual().codFilial;
    if (boxFiltro->currentIndex() == 1) p.fornec = edtCodigo->text().trimmed().toInt();
    if (boxFiltro->currentIndex() == 2) {
        if (compra_ <= 0) edtCodigoExit();
        p.compra = compra_;
    }
    const ConsultaGestor c = SqlRelatPrecific(p);
    TQuery q;
    if (SQL_Consulta(c.sql, c.params, &q, 600) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    if (TTabela *m = Dados().Modelo(QStringLiteral("tICompra"))) SQL_CopiaCampos(*m, q);
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, q);
    q.FieldByName(QStringLiteral("LUCROATU")).SetDisplayLabel(QStringLiteral("Lucro Atu."));
    q.FieldByName(QStringLiteral("SUJESTAO")).SetDisplayLabel(QStringLiteral("Sugestão"));
    TFormRelatCompraPrecific r(p.precificados);
    r.SetDataSet(q);
    r.SetTitulo(QStringLiteral("Listagem ") + boxOpcao->currentText() + QStringLiteral(" entre ") +
                p.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + p.fim.toString(QStringLiteral("dd/MM/yyyy")));
    MsgStatus();
    r.Visualizar();
}
