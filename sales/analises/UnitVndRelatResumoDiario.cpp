/*
 * Prints a period's sales in one of three ways: the daily summary, the one-page synthetic
 * analysis, or a day-by-day list grouped by salesperson or branch. The form's events keep the
 * options consistent, and ProcessarRelat stores the period's texts in dt1_ and dt2_ before it
 * picks the report, since all three put them in their titles. The first two pass a calculated
 * structure to a layout that copies it into its own memory source and controls; the grouped list
 * is filled into the member lista and shown through SQL_Totaliza.
 */
#include "sales/analises/UnitVndRelatResumoDiario.h"

#include "sales/pdv/CamposPdv.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ColunasRelat.h"
#include "finance/relatorios/ControlesRelat.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *kMascara = "###,###,##0.00";

QString dinheiro(Currency c) { return CurrToStr2(c); }

// "dd/mm/yyyy - Seg."
QString diaSemana(const QDate &d)
{
    // Qt numbers Monday 1 to Sunday 7, while RetornarSemana is called with Sunday as 1. Monday
    // gives 1 % 7 + 1 = 2, Saturday 6 % 7 + 1 = 7 and Sunday 7 % 7 + 1 = 1.
    return d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + RetornarSemana(d.dayOfWeek() % 7 + 1).left(3) + u'.';
}

} // namespace

TFormVndRelatResumoDiario::TFormVndRelatResumoDiario(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndRelatResumoDiario"));
    setWindowTitle(QStringLiteral("Módulo de Vendas"));
    QWidget *p = pnlCampos();
    auto [lay, f] = CorpoDeFormulario(p, QStringLiteral("Resumo Diário de Vendas"));
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    chk_sintetico = NovaCaixa(p, "chk_sintetico", QStringLiteral("Análise Sintética"));
    f->addRow(chk_sintetico);
    lblTipo = NovoRotulo(p, "lblTipo", QStringLiteral("Agrupar por:"));
    // "Nenhum" must stay first: an index of 0 or less is read as no grouping throughout the form.
    // The other two are found by their text, because FormShow may remove either.
    cbxTipo = NovaLista(p, "cbxTipo", {QStringLiteral("Nenhum"), QStringLiteral("Vendedor"), QStringLiteral("Filial")});
    f->addRow(lblTipo, cbxTipo);
    chkTotPlanos = NovaCaixa(p, "chkTotPlanos", QStringLiteral("Exibir Totais por Plano de Vendas."));
    f->addRow(chkTotPlanos);
    lblVendor = NovoRotulo(p, "lblVendor", QStringLiteral("Vendedor: (0 - Todos)"));
    QHBoxLayout *vend = CodigoEPainel(p, edtVendor, "edtVendor", 6, edtVendorNome, "edtVendorNome", 200);
    lblVendor->setBuddy(edtVendor);
    f->addRow(lblVendor, vend);
    btnCtrlL = relatfinanc::BotaoFiliais(this, p);
    lay->addWidget(btnCtrlL, 0, Qt::AlignLeft);
    lay->addStretch();
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, [this] { cbxTipoChange(); });
    connect(chk_sintetico, &QCheckBox::toggled, this, [this] { chk_sinteticoClick(); });
    AoSairProtegido(edtVendor, [this] { edtVendorExit(); });
}

void TFormVndRelatResumoDiario::FormShow()
{
    TFormConfRelat2::FormShow();
    const bool varias = SessaoAtual().variasFiliais;
    const bool vendedor = tConfig::MODATACADO() || tConfig::ecf_Vendor();
    btnCtrlL->setVisible(varias);
    // Entries are removed and not put back, and the findText test makes a second showing of the
    // form harmless.
    if (!varias && cbxTipo->findText(QStringLiteral("Filial")) >= 0) cbxTipo->removeItem(cbxTipo->findText(QStringLiteral("Filial")));
    if (!vendedor && cbxTipo->findText(QStringLiteral("Vendedor")) >= 0)
        cbxTipo->removeItem(cbxTipo->findText(QStringLiteral("Vendedor")));
    lblTipo->setVisible(varias || vendedor);
    cbxTipo->setVisible(varias || vendedor);
    chkTotPlanos->setVisible(tConfig::PlanoVendaAtivo() || tConfig::AtTabPreco());
    // Code 0 stands for all salespeople; the lookup is called by hand because setting the text
    // does not make the field lose focus.
    edtVendor->setText(QStringLiteral("0"));
    edtVendorExit();
    // Runs before cbxTipoChange because it may reset the grouping to "Nenhum", and the sale plan
    // box depends on the grouping.
    chk_sinteticoClick();
    cbxTipoChange();
    // Only empty dates are filled, so a period typed earlier survives when the form is shown
    // again.
    if (edtDt1->Vazia()) edtDt1->SetData(QDate::currentDate());
    if (edtDt2->Vazia()) edtDt2->SetData(QDate::currentDate());
}

void TFormVndRelatResumoDiario::cbxTipoChange()
{
    // An index of -1, with nothing selected, also counts as no grouping. With a grouping the plan
    // totals are unticked as well as disabled, so they stay off when the user goes back to
    // "Nenhum".
    const bool nenhum = cbxTipo->currentIndex() <= 0;
    chkTotPlanos->setEnabled(nenhum);
    if (!nenhum) chkTotPlanos->setChecked(false);
}

void TFormVndRelatResumoDiario::chk_sinteticoClick()
{
    const bool s = chk_sintetico->isChecked();
    // The salesperson filter belongs to the synthetic analysis only, and only under a
    // configuration that works with salespeople; relatVendasintetica reads this visibility to
    // decide whether to use it.
    const bool vendedor = s && (tConfig::MODATACADO() || tConfig::ecf_Vendor());
    for (QWidget *w : std::initializer_list<QWidget *>{lblVendor, edtVendor, edtVendorNome}) w->setVisible(vendedor);
    lblTipo->setEnabled(!s);
    cbxTipo->setEnabled(!s);
    // The synthetic analysis has no grouping. If another entry was selected, this fires
    // cbxTipoChange, which enables the plan box again.
    if (s) cbxTipo->setCurrentIndex(0);
}

void TFormVndRelatResumoDiario::edtVendorExit() { ProcuraCodigoGeral(QStringLiteral("tFunario"), edtVendor, edtVendorNome); }

// Gathers what the three reports have in common: the period and the session's branch filter. The
// salesperson is not set here; relatVendasintetica adds it to its own copy.
ParametrosResumoDiario TFormVndRelatResumoDiario::parametros() const
{
    ParametrosResumoDiario p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.filtraFilial = FiltraFilialAtual();
    p.codfil = SessaoAtual().codFilial;
    return p;
}

void TFormVndRelatResumoDiario::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    relatfinanc::ChecaPeriodo(edtDt1, edtDt2);
    dt1_ = edtDt1->Texto();
    dt2_ = edtDt2->Texto();
    // The synthetic tick is tested first and wins over any grouping. The methods below rely on the
    // period check and the two texts set above.
    if (chk_sintetico->isChecked())
        relatVendasintetica();
    else if (cbxTipo->currentIndex() <= 0)
        resumoDiario();
    else
        resumoPorVendedor();
}

void TFormVndRelatResumoDiario::resumoTotaisAdmc(ResumoDiario &r)
{
    // Anything but TRUE, ignoring case and outer spaces, drops the administrators, an empty
    // setting included. An emptied list makes the layout leave out the whole section, its title
    // too.
    if (LeConfig(QStringLiteral("Ecf_InformarAdm")).trimmed().toUpper() != QLatin1String("TRUE")) r.administradoras.clear();
}

void TFormVndRelatResumoDiario::resumoPorPlano(ResumoDiario &r)
{
    if (!chkTotPlanos->isChecked()) r.planos.clear();
}

void TFormVndRelatResumoDiario::resumoDiario()
{
    const bool admc = LeConfig(QStringLiteral("Ecf_InformarAdm")).trimmed().toUpper() == QLatin1String("TRUE");
    // The two options go into the calculation and are applied again to its result below, so the
    // layout gets empty lists for whatever is switched off. Both steps must come before the
    // layout, which reads r in its constructor.
    ResumoDiario r = CalculaResumoDiario(parametros(), admc, chkTotPlanos->isChecked());
    resumoTotaisAdmc(r);
    resumoPorPlano(r);
    MsgStatus();
    TFormRelatVndResumoDiario2 rel(r, dt1_, dt2_);
    rel.Visualizar();
}

void TFormVndRelatResumoDiario::relatVendasintetica()
{
    ParametrosResumoDiario p = parametros();
    // In Qt isVisible is true only while the parents are shown too, so this holds for a form on
    // screen. A hidden field is neither checked nor read.
    const bool comVendedor = edtVendor->isVisible();
    if (comVendedor) {
        VerificaEdits({edtVendor}, {QStringLiteral("Vendedor")});
        bool ok = false;
        // toInt rejects text such as "12a" through ok; without that test it would yield 0 and pass
        // for all salespeople.
        p.vendedor = edtVendor->text().trimmed().toInt(&ok);
        if (!ok) Aviso(QStringLiteral("Código do vendedor inválido."));
    }
    const AnaliseSintetica a = CalculaAnaliseSintetica(p);
    QString titulo = QStringLiteral("Análise Sintética de Vendas entre  ") + dt1_ + QStringLiteral(" a ") + dt2_;
    if (comVendedor) titulo += QStringLiteral(" - Vendedor: ") + QString::number(p.vendedor) + QStringLiteral(" -") + edtVendorNome->text();
    MsgStatus();
    // The last argument keeps the unfinished sales row only when no salesperson is chosen: code 0
    // prints it, code 12 leaves it out.
    TFormRelatVndAnaliseSintetica rel(a, titulo, p.vendedor == 0);
    rel.Visualizar();
}

void TFormVndRelatResumoDiario::resumoPorVendedor()
{
    // Read from the text, not the index: with "Vendedor" removed by FormShow, "Filial" moves from
    // index 2 to index 1.
    const bool vendedor = cbxTipo->currentText().startsWith(u'V');
    ResumoDiarioAgrupado(parametros(), vendedor ? AgrupamentoResumo::Vendedor : AgrupamentoResumo::Filial, lista);
    MsgStatus();
    if (lista.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    RotulaCampos(lista, {{"DATA", "Data"}, {"VENDEDOR", "Vendedor"}, {"FILIAL", "Filial"}, {"VALOR", "Valor"}, {"VENDAS", "Nº Vendas"},
                         {"VLMEDIO", "Valor Médio"}, {"DEVOLUC", "Devoluc."}, {"VLDEVOLUC", "Vl. Devoluc. "},
                         {"VLLIQUIDO", "Vl. Líquido"}});
    FormataCampos(lista, {"VALOR", "VLMEDIO", "VLDEVOLUC", "VLLIQUIDO"}, QStringLiteral("#,##0.00"));
    FormataCampos(lista, {"DATA"}, QStringLiteral("dd/MM/yyyy"));
    // VLMEDIO is left out of the summed columns because averages don't add up: 2 sales worth 100
    // and 1 worth 300 average 50 and 300, while the three together average 133.33.
    SQL_Totaliza(QStringLiteral(" Resumo Diário agrupado por : ") + cbxTipo->currentText() + QStringLiteral(" entre ") + dt1_ +
                     QStringLiteral(" e ") + dt2_,
                 lista, QStringLiteral("VALOR;VENDAS;DEVOLUC;VLDEVOLUC;VLLIQUIDO"), QStringLiteral("DATA"), QStringLiteral("DATA"));
}

// ---- the printed summary ------------------------------------------------------------------------

TFormRelatVndResumoDiario2::TFormRelatVndResumoDiario2(const ResumoDiario &r, const QString &inicio, const QString &fim)
{
    // The eleven columns below add up to a width of 250, hence the landscape paper.
    papel.paisagem = true;
    const QStringList campos{QStringLiteral("DATA"), QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("T1"),
                             QStringLiteral("V3"),   QStringLiteral("V4"), QStringLiteral("T2"), QStringLiteral("VISTA"),
                             QStringLiteral("PRAZO"), QStringLiteral("TOTAL"), QStringLiteral("LIQUIDO")};
    for (const QString &c : campos) fonte_.adicionaColuna(RelColuna{c});
    // The values must follow the order of campos. With V1 10, V2 20, V3 5 and V4 15, T1 is 30, T2
    // is 20, VISTA is 15 and PRAZO is 35. Sums are made in Currency and only the result becomes a
    // double, so cents are not lost on the way.
    for (const DiaResumoDiario &d : r.dias)
        fonte_.adicionaLinha({diaSemana(d.dia), d.v1.toDouble(), d.v2.toDouble(), (d.v1 + d.v2).toDouble(), d.v3.toDouble(),
                              d.v4.toDouble(), (d.v3 + d.v4).toDouble(), (d.v1 + d.v3).toDouble(), (d.v2 + d.v4).toDouble(),
                              d.total().toDouble(), (d.total() - d.devolucao).toDouble()});
    SetTitulo(QStringLiteral("Resumo Diário de Vendas entre ") + inicio + QStringLiteral(" a ") + fim);
    // The layout is given the address of a member, so the source lives as long as the layout does.
    SetFonte(&fonte_);
    ColunasRelat(*this, 0,
                 {{"DATA", "Data", 30}, {"V1", "Vista", 21, true, kMascara}, {"V2", "Prazo", 21, true, kMascara},
                  {"T1", "Total", 22, true, kMascara}, {"V3", "Vista", 21, true, kMascara}, {"V4", "Prazo", 21, true, kMascara},
                  {"T2", "Total", 22, true, kMascara}, {"VISTA", "Vista", 22, true, kMascara}, {"PRAZO", "Prazo", 22, true, kMascara},
                  {"TOTAL", "Total", 23, true, kMascara}, {"LIQUIDO", "Total/sem.Dev", 25, true, kMascara}});
    // the three headings over their columns
    for (const auto &c : bndCabecalho.controles) c->ret.translate(0, 4.5);
    // The loop above lowers the labels already in the header, so it has to run before these
    // headings are added, or they would move down too. The last two texts name the first and last
    // column label each heading spans.
    const struct
    {
        const char *nome, *texto, *de, *ate;
    } titulos[] = {{"lblTurno1", "T U R N O 1", "lblV1", "lblT1"},
                   {"lblTurno2", "T U R N O 2", "lblV3", "lblT2"},
                   {"lblGeral", "G E R A L", "lblVISTA", "lblTOTAL"}};
    for (const auto &t : titulos) {
        // Both lookups must find a label made by ColunasRelat, so a column renamed there has to be
        // renamed in the table above as well.
        const TControleRelat *a = Controle(QString::fromLatin1(t.de));
        const TControleRelat *b = Controle(QString::fromLatin1(t.ate));
        // The width runs from the left edge of the first label to the right edge of the last: with
        // 30 for the first and 72 plus a width of 22 for the last, it is 72 + 22 - 30 = 64.
        TControleRelat &c = Adiciona(bndCabecalho, QString::fromLatin1(t.nome), TipoControleRelat::Rotulo, QString::fromLatin1(t.texto),
                                     QRectF(a->Left(), 0.5, b->Left() + b->Width() - a->Left(), 4));
        c.alinhamento = Qt::AlignCenter;
        c.fonte = RelFontePadrao(8, true);
    }
    bndCabecalho.Height = 9.5;
    // the summary: the columns' sums, then the totals, the species and the
    // sections made at run time, one under the other
    Adiciona(bndSumario, QStringLiteral("txtTotalizadores"), TipoControleRelat::Rotulo, QStringLiteral(" Totalizadores "),
             QRectF(0, 0.5, 30, 4))
        .fonte = RelFontePadrao(8, true);
    // mid(1) skips DATA, the one text column.
    SomasRelat(*this, bndSumario, QStringLiteral("expGeral"), campos.mid(1));
    double y = 7;
    // Draws a label and its value at the current y, which is captured by reference; moving y on is
    // left to the caller.
    auto linha = [&](const QString &nome, const QString &rotulo, const QString &valor, double x = 0, double largura = 53) {
        Adiciona(bndSumario, QStringLiteral("txt") + nome, TipoControleRelat::Rotulo, rotulo, QRectF(x, y, 45, 4));
        Adiciona(bndSumario, QStringLiteral("val") + nome, TipoControleRelat::Rotulo, valor, QRectF(x + 45, y, largura, 4)).alinhamento =
            Qt::AlignRight | Qt::AlignVCenter;
    };
    const double y0 = y;
    linha(QStringLiteral("Subtotal"), QStringLiteral("Subtotal:"), dinheiro(r.total()));
    y += 5;
    linha(QStringLiteral("Devolucao"), QStringLiteral("Devolução:"), dinheiro(r.devolucoes));
    y += 5;
    linha(QStringLiteral("Total"), QStringLiteral("Total:"), dinheiro(r.liquido()));
    // Back to the top, so the species stand beside the totals, from x 110, instead of under them.
    // The totals reach only x 98.
    y = y0;
    const struct
    {
        const char *nome, *rotulo;
        int especie;
    } especies[] = {{"Dinheiro", "Dinheiro:", Dinheiro}, {"Ticket", "Ticket:", Ticket},   {"Credito", "Crédito:", Credito},
                    {"Cheque", "Cheque:", Cheque},       {"Carteira", "Carteira:", Carteira}, {"Cartao", "Cartão:", Cartao}};
    for (const auto &e : especies) {
        linha(QString::fromLatin1(e.nome), QString::fromUtf8(e.rotulo),
              dinheiro(r.especies[e.especie]) + QStringLiteral(" - ") + CurrToStr2(r.percentual(e.especie)) + u'%', 110, 60);
        y += 5;
    }
    // The six species move y from 7 to 37, further down than the three totals, so what follows
    // clears both blocks.
    y += 2;
    // An empty list prints nothing and leaves y alone. Two rows take 5 for the title, 2 x 5.3 for
    // themselves and 2 after, 17.6 in all. The counter keeps control names apart: txtAdmc1,
    // txtAdmc2.
    auto secao = [&](const QString &nome, const QString &titulo, const QList<TotalNomeado> &linhas) {
        if (linhas.isEmpty()) return;
        Adiciona(bndSumario, QStringLiteral("lbl") + nome, TipoControleRelat::Rotulo, titulo, QRectF(0, y, 60, 4)).fonte =
            RelFontePadrao(8, true);
        y += 5;
        int i = 0;
        for (const TotalNomeado &l : linhas) {
            const QString n = nome + QString::number(++i);
            Adiciona(bndSumario, QStringLiteral("txt") + n, TipoControleRelat::Rotulo, l.nome, QRectF(0, y, 60, 4));
            Adiciona(bndSumario, QStringLiteral("val") + n, TipoControleRelat::Rotulo, dinheiro(l.valor), QRectF(60, y, 53, 4))
                .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            y += 5.3;
        }
        y += 2;
    };
    secao(QStringLiteral("Admc"), QStringLiteral("Admin. Cartão"), r.administradoras);
    // These headings share their x and width with the count and value cells of contagem, so both
    // places must change together.
    Adiciona(bndSumario, QStringLiteral("lblRegistros"), TipoControleRelat::Rotulo, QStringLiteral("Nº de Registros"),
             QRectF(60, y, 25, 4))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    Adiciona(bndSumario, QStringLiteral("lblTotalRS"), TipoControleRelat::Rotulo, QStringLiteral("Total (R$)"), QRectF(88, y, 30, 4))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    y += 5;
    auto contagem = [&](const QString &nome, const QString &rotulo, int n, Currency v) {
        Adiciona(bndSumario, QStringLiteral("txt") + nome, TipoControleRelat::Rotulo, rotulo, QRectF(0, y, 58, 4));
        Adiciona(bndSumario, QStringLiteral("qt") + nome, TipoControleRelat::Rotulo, QString::number(n), QRectF(60, y, 25, 4)).alinhamento =
            Qt::AlignRight | Qt::AlignVCenter;
        Adiciona(bndSumario, QStringLiteral("val") + nome, TipoControleRelat::Rotulo, dinheiro(v), QRectF(88, y, 30, 4)).alinhamento =
            Qt::AlignRight | Qt::AlignVCenter;
        y += 5;
    };
    contagem(QStringLiteral("NaoFinalizadas"), QStringLiteral("Vendas Não Finalizadas:"), r.nNaoFinalizadas, r.naoFinalizadas);
    contagem(QStringLiteral("Canceladas"), QStringLiteral("Vendas Canceladas:"), r.nCanceladas, r.canceladas);
    y += 2;
    secao(QStringLiteral("Plano"), QStringLiteral("Plano de Vendas"), r.planos);
    // Set last, because the optional sections decide how far down y has gone.
    bndSumario.Height = y + 2;
}

// ---- the printed synthetic analysis -------------------------------------------------------------

TFormRelatVndAnaliseSintetica::TFormRelatVndAnaliseSintetica(const AnaliseSintetica &a, const QString &titulo, bool naoFinalizadas)
{
    for (const char *c : {"MOVIMENTO", "REGISTROS", "TOTAL"}) fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    const struct
    {
        const char *nome;
        // Has to stay a reference: the loop below recognises the unfinished sales row by comparing
        // addresses with a.naoFinalizadas. A copy would never match and the row would always be
        // printed.
        const LinhaSintetica &l;
    } linhas[] = {{"Vendas Confirmadas", a.confirmadas}, {"Vendas com Desconto", a.comDesconto},
                  {"Vendas com Acréscimo", a.comAcrescimo}, {"Devoluções", a.devolucoes},
                  {"TOTAL LIQUIDO", a.liquido},         {"Vendas Canceladas", a.canceladas},
                  {"Vendas Não Finalizadas", a.naoFinalizadas}};
    for (const auto &l : linhas) {
        if (!naoFinalizadas && &l.l == &a.naoFinalizadas) continue;
        // The names contain accented letters, hence fromUtf8 here and fromLatin1 for the plain
        // column names.
        fonte_.adicionaLinha({QString::fromUtf8(l.nome), l.l.registros, l.l.valor.toDouble()});
    }
    SetTitulo(titulo);
    SetFonte(&fonte_);
    ColunasRelat(*this, 0, {{"MOVIMENTO", "Movimentos", 60}, {"REGISTROS", "Nº de Registros", 30, true, "0"},
                            {"TOTAL", "Total(R$)", 35, true, kMascara}});
}
