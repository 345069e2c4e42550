/*
 * Asks for the period, model, layout and salesperson of the commission report and prints it.
 * Showing the form fills the defaults and, depending on a setting, offers services as a third
 * model. ProcessarRelat checks the fields and then splits: services go to pServico, which queries
 * the executors' commission, while the other models are calculated, stored in the table named by
 * tabela_ and read back for printing. Both paths load tQry as the source of the preview, so a new
 * run replaces the rows of the previous one.
 */
#include "sales/analises/UnitVndComissao.h"
#include "sales/analises/UnitVndComissaoServRelat.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/datareports/FormRelat.h"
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
#include <cmath>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The footers of the commission print. Lines show absolute amounts and so
// does each kind's footer ("n Registros de Vendas"); the salesperson's
// footer ("Total de ...") and the report's summary add the rows with their
// sign, so that a return takes back the commission of its sale.
void RodapesComissao(TFormRelat &rel, bool recebimento)
{
    const QString mascara = QStringLiteral("###,###,##0.00");
    // Returns the text of an expression that the report evaluates later, not a number. A sale with
    // base 100.00 and a return of 40.00 give 100 - 40 = 60.00, where a plain sum would give
    // 140.00.
    const auto comSinal = [](const char *campo) {
        return QStringLiteral("SUM(IF(OP = 'D', -%1, %1))").arg(QString::fromLatin1(campo));
    };
    // Controls are matched by prefix plus field name in any letter case, and those with other
    // names stay as generated. The value total is hidden because it gets no signed sum here.
    const auto ajusta = [&](TBandaRelat &banda, const QString &prefixo, bool percentual) {
        for (const auto &c : banda.controles) {
            const QString nome = c->Name.toUpper();
            if (nome == (prefixo + QStringLiteral("BASE")).toUpper()) {
                c->texto = comSinal("BASE");
                c->mascara = mascara;
            } else if (nome == (prefixo + QStringLiteral("COMISSAO")).toUpper()) {
                c->texto = comSinal("COMISSAO");
                c->mascara = mascara;
            } else if (nome == (prefixo + QStringLiteral("VALOR")).toUpper()) {
                c->Visible = false;
            } else if (nome == (prefixo + QStringLiteral("PCT")).toUpper()) {
                c->Visible = percentual;
                // The rate is taken from the signed totals, not by adding up the rates of the
                // rows: commissions of 5.00 and -2.00 on bases of 100.00 and -40.00 give 100 * 3 /
                // 60 = 5.00.
                c->texto = QStringLiteral("100 * %1 / %2").arg(comSinal("COMISSAO"), comSinal("BASE"));
                c->mascara = mascara;
            }
        }
    };
    // Groups are found by position: 0 must be the salesperson and 1 the kind, so a change of order
    // in GruposComissao has to be followed here.
    if (rel.grupos.size() >= 1) {
        TBandaRelat &vendedor = rel.grupos[0]->rodape;
        ajusta(vendedor, QStringLiteral("exp"), false);
        // The lambda shares ownership of the expression, which must still exist when the footer is
        // printed, after this function has returned.
        auto nome = std::make_shared<ExpressaoRelat>(QStringLiteral("'Total de ' + FUNARIO + '.' + FUNARIONOME"));
        if (TControleRelat *r = vendedor.Controle(QStringLiteral("lblGrupoRegistros")))
            r->calculo = [nome](const RelContexto &ctx) { return nome->avaliaTexto(ctx, ctx.inicio).trimmed(); };
    }
    if (rel.grupos.size() >= 2) {
        // All rows of this group have the same OP, so the generated sums need no sign and only the
        // mask and the visibility change.
        TBandaRelat &tipo = rel.grupos[1]->rodape;
        for (const auto &c : tipo.controles) {
            if (c->Name.startsWith(QStringLiteral("exp"), Qt::CaseInsensitive)) c->mascara = mascara;
            if (c->Name.compare(QStringLiteral("expPct"), Qt::CaseInsensitive) == 0
                || (recebimento && c->Name.compare(QStringLiteral("expValor"), Qt::CaseInsensitive) == 0))
                c->Visible = false;
        }
        auto nome = std::make_shared<ExpressaoRelat>(
            QStringLiteral("IF(OP = 'V', 'Vendas', IF(OP = 'D', 'Devoluções', 'Recebimentos'))"));
        // the synthetic layout has one line per kind, holding its count
        if (TControleRelat *r = tipo.Controle(QStringLiteral("lblGrupoRegistros")))
            r->calculo = [nome](const RelContexto &ctx) {
                // With a REGISTROS column its sum is the count: one line holding 12 prints "12
                // Registros de Vendas", not 1. Without it the rows of the group are counted, and a
                // negative quantity is shown as 0.
                const int registros = ctx.fonte ? ctx.fonte->indiceColuna(QStringLiteral("REGISTROS")) : -1;
                const qint64 n = registros >= 0 ? std::llround(ctx.soma(registros)) : std::max(0, ctx.quantidade());
                return QString::number(n) + QStringLiteral(" Registros de ") + nome->avaliaTexto(ctx, ctx.inicio).trimmed();
            };
    }
    ajusta(rel.bndSumario, QStringLiteral("expGeral"), true);
    if (TControleRelat *r = rel.bndSumario.Controle(QStringLiteral("lblRegistros")))
        r->calculo = [](const RelContexto &) { return QStringLiteral("Totalizadores"); };
}

} // namespace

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
    // Setting the text in code does not move the focus out of the field, so the exit handler is
    // called directly to show the name for code 0.
    edtVendorExit();
    const QString servicos = LeConfig(QStringLiteral("SERVTIPOCOMISSAO")).trimmed();
    // The count check keeps the item from being added again when the form is shown a second time.
    // It must come third, because ProcessarRelat derives the model from the list index.
    if (!servicos.isEmpty() && servicos != u"0" && boxModelo->count() < 3) boxModelo->addItem(QStringLiteral("Serviços"));
}

void TFormVndComissao::edtVendorExit()
{
    const QString codigo = edtVendor->text().trimmed();
    // Code 0 stands for all salespeople and needs no lookup. An empty code returns further down
    // and leaves the name as it was.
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
    // The index is cast straight to the enum, so the list must follow the order of its values.
    // With nothing selected the index is -1, which the clamp turns into 0.
    p.modelo = static_cast<ModeloComissao>(qBound(0, boxModelo->currentIndex(), 2));
    p.vendedor = edtVendor->text().trimmed().toLongLong();
    if (p.modelo == ModeloComissao::Servicos) {
        pServico(p);
        return;
    }
    p.comissaoItem = tConfig::Est_ComissaoItem();
    p.comissaoPorDesconto = LeConfig(QStringLiteral("Est_ComissaoPorDesc")).trimmed().toUpper() == u"TRUE";
    // A named local lives until the method ends, so it spans the calculation, the query and the
    // preview; an unnamed temporary would be destroyed on this line.
    MsgStatusEscopo fecha;
    const ResultadoComissao r = CalculaComissao(p, [](const QString &t) { MsgStatus(t); });
    // The returned name is kept because the print query below reads from that table and Tabela()
    // exposes it.
    tabela_ = GravaComissao(r, p.vendedor);
    const bool sintetico = boxLayout->currentIndex() == 1;
    if (SQL_Consulta(ImpressaoComissao(tabela_, sintetico), &tQry) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    static const QList<QPair<const char *, const char *>> titulos = {
        {"numero", "Número"}, {"emissao", "Emissão"}, {"dtquitado", "Quitação"}, {"respNome", "Cliente"},
        {"DescAcres", "Desc./Acrés."}, {"Valor", "Valor"}, {"Base", "Base Cálculo"}, {"Comissao", "Comissão"}, {"Pct", "%"},
    };
    // Fields are looked up by name and skipped when absent, so the same list serves both the
    // analytic and the synthetic query.
    for (const auto &[campo, titulo] : titulos)
        if (TField *c = tQry.FindField(QString::fromLatin1(campo))) c->SetDisplayLabel(QString::fromUtf8(titulo));
    for (const char *c : {"DescAcres", "Valor", "Base", "Comissao", "Pct"})
        if (TField *v = tQry.FindField(QString::fromLatin1(c))) v->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    for (const char *c : {"emissao", "dtquitado"})
        if (TField *d = tQry.FindField(QString::fromLatin1(c))) d->SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    const QString titulo = TituloComissao(p) + subtitulo();
    std::unique_ptr<TFormRelat> rel =
        SQL_TotalizaRelatorio(titulo, tQry, QStringLiteral("Valor;Base;Comissao;Pct|0"), GruposComissao(), OcultosComissao());
    // Has to run between the creation of the report, which generates the footer controls, and the
    // preview, which prints them.
    RodapesComissao(*rel, p.modelo == ModeloComissao::Recebimento);
    rel->Visualizar();
}

QString TFormVndComissao::subtitulo() const
{
    // The leading line break puts this under the main title. With the defaults it reads "Layout
    // Analítico - Vendedor: 0.Geral", the trim having removed the blank before the name.
    return QStringLiteral("\nLayout ") + boxLayout->currentText() + QStringLiteral(" - Vendedor: ") + edtVendor->text().trimmed() +
           QStringLiteral(".") + edtVendorNome->text().trimmed();
}

void TFormVndComissao::pServico(const ParametrosComissao &p)
{
    // The setting is read again for each run and validated here, independently of what FormShow
    // found. This path does not touch tabela_.
    const QString tipo = LeConfig(QStringLiteral("SERVTIPOCOMISSAO"));
    const QString recusa = ValidaServicosComissao(tipo);
    if (!recusa.isEmpty()) Aviso(recusa);
    MsgStatusEscopo fecha(QStringLiteral("Verificando itens cancelados..."));
    // Runs before the query so that the executors it completes are already in place when the rows
    // are read.
    CompletaExecutoresCancelados(p);
    MsgStatus(QStringLiteral("Processando comissão de serviços..."));
    const ClausulaSql c = ConsultaComissaoServicos(p, tipo.trimmed().toInt());
    if (SQL_Consulta(c.texto, c.params, &tQry) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    // The temporary report lives until the end of this statement, which covers the preview. It
    // reads from tQry, so the query must not be reused meanwhile.
    TFormVndComissaoServRelat(tQry, TituloComissao(p) + subtitulo(), boxLayout->currentIndex() == 1).Visualizar();
}
