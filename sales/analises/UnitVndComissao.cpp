#include "sales/analises/UnitVndComissao.h"
#include "sales/analises/UnitVndComissaoServRelat.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormVndComissao::TFormVndComissao(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndComissao"));
    setWindowTitle(QStringLiteral("Comissão"));
    QWidget *p = pnlCampos();
    auto [lay, f] = CorpoDeFormulario(p, QStringLiteral("Relação da Comissão"));
    QHBoxLayout *datas = ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    boxModelo = NovaLista(p, "boxModelo", {QStringLiteral("Faturamento"), QStringLiteral("Recebimento")});
    f->addRow(QStringLiteral("Modelo:"), boxModelo);
    boxLayout = NovaLista(p, "boxLayout", {QStringLiteral("Analítico"), QStringLiteral("Sintético")});
    f->addRow(QStringLiteral("Layout:"), boxLayout);
    f->addRow(QStringLiteral("Vendedor (0 - Geral):"), CodigoEPainel(p, edtVendor, "edtVendor", 6, edtVendorNome, "edtVendorNome", 200));
    lay->addStretch();
    AoSairProtegido(edtVendor, [this] { edtVendorExit(); });
}

void TFormVndComissao::FormShow()
{
    TFormConfRelat2::FormShow();
    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
    edtVendor->setText(QStringLiteral("0"));
    edtVendorExit();
    const QString servicos = LeConfig(QStringLiteral("SERVTIPOCOMISSAO")).trimmed();
    if (!servicos.isEmpty() && servicos != u"0" && boxModelo->count() < 3) boxModelo->addItem(QStringLiteral("Serviços"));
}

void TFormVndComissao::edtVendorExit()
{
    const QString codigo = edtVendor->text().trimmed();
    if (codigo == u"0") {
        edtVendorNome->setText(QStringLiteral(" Geral"));
        return;
    }
    if (codigo.isEmpty()) return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tFunario")))
        SQL_Browser(*m, codigo, QStringLiteral("CODIGO;NOME"), {edtVendor, edtVendorNome});
}

void TFormVndComissao::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtVendor}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Vendedor")});
    const QString recusa = ValidaPeriodoComissao(edtDt1->Data(), edtDt2->Data());
    if (!recusa.isEmpty()) Aviso(recusa);
    ParametrosComissao p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.modelo = static_cast<ModeloComissao>(qBound(0, boxModelo->currentIndex(), 2));
    p.vendedor = edtVendor->text().trimmed().toLongLong();
    if (p.modelo == ModeloComissao::Servicos) {
        pServico(p);
        return;
    }
    p.comissaoItem = tConfig::Est_ComissaoItem();
    p.comissaoPorDesconto = LeConfig(QStringLiteral("Est_ComissaoPorDesc")).trimmed().toUpper() == u"TRUE";
    MsgStatusEscopo fecha;
    const ResultadoComissao r = CalculaComissao(p, [](const QString &t) { MsgStatus(t); });
    tabela_ = GravaComissao(r, p.vendedor);
    const bool sintetico = boxLayout->currentIndex() == 1;
    if (SQL_Consulta(ImpressaoComissao(tabela_, sintetico), &tQry) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    static const QList<QPair<const char *, const char *>> titulos = {
        {"numero", "Número"}, {"emissao", "Emissão"}, {"dtquitado", "Quitação"}, {"respNome", "Cliente"},
        {"DescAcres", "Desc./Acrés."}, {"Valor", "Valor"}, {"Base", "Base Cálculo"}, {"Comissao", "Comissão"}, {"Pct", "%"},
    };
    for (const auto &[campo, titulo] : titulos)
        if (TField *c = tQry.FindField(QString::fromLatin1(campo))) c->SetDisplayLabel(QString::fromUtf8(titulo));
    for (const char *c : {"emissao", "dtquitado"})
        if (TField *d = tQry.FindField(QString::fromLatin1(c))) d->SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    const QString titulo = TituloComissao(p) + subtitulo();
    const QString totais = p.modelo == ModeloComissao::Recebimento ? QStringLiteral("Base;Comissao") : QStringLiteral("Valor;Base;Comissao");
    SQL_Totaliza(titulo, tQry, totais, GruposComissao(), OcultosComissao());
}

QString TFormVndComissao::subtitulo() const
{
    return QStringLiteral("\nLayout ") + boxLayout->currentText() + QStringLiteral(" - Vendedor: ") + edtVendor->text().trimmed() +
           QStringLiteral(".") + edtVendorNome->text().trimmed();
}

void TFormVndComissao::pServico(const ParametrosComissao &p)
{
    const QString tipo = LeConfig(QStringLiteral("SERVTIPOCOMISSAO"));
    const QString recusa = ValidaServicosComissao(tipo);
    if (!recusa.isEmpty()) Aviso(recusa);
    MsgStatusEscopo fecha(QStringLiteral("Verificando itens cancelados..."));
    CompletaExecutoresCancelados(p);
    MsgStatus(QStringLiteral("Processando comissão de serviços..."));
    const ClausulaSql c = ConsultaComissaoServicos(p, tipo.trimmed().toInt());
    if (SQL_Consulta(c.texto, c.params, &tQry) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TFormVndComissaoServRelat(tQry, TituloComissao(p) + subtitulo(), boxLayout->currentIndex() == 1).Visualizar();
}
