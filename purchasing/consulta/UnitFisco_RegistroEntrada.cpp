#include "purchasing/consulta/UnitFisco_RegistroEntrada.h"

#include "fiscal/nfe/Tributos.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
enum { gCfop, gCat, gAliq, gBase, gTributado, gIsento, gOutros, gIpi, gTotal };

}  // namespace

TFormFisco_RegistroEntrada::TFormFisco_RegistroEntrada(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFisco_RegistroEntrada"));
    setWindowTitle(QStringLiteral("Registro de Entrada"));
    SetNoTransaction();
    SetSalvarComGridVazio();
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    edtDtEntrada = NovoControle<TEditDate>(p, "edtDtEntrada");
    edtEspecie = NovoEdit(p, "edtEspecie", 2);
    edtSerie = NovoEdit(p, "edtSerie", 4);
    edtNumero = NovoEditDigitos(p, "edtNumero", 6);
    edtDtEmissao = NovoControle<TEditDate>(p, "edtDtEmissao");
    edtVContabil = NovoEditNum(p, "edtVContabil", 2);
    edtResp = NovoEditDigitos(p, "edtResp", 6);
    edtNomeResp = NovoPainel(p, "edtNomeResp");
    edtCpfCnpj = NovoPainel(p, "edtCpfCnpj");
    edtObs = NovoEdit(p, "edtObs", 30);
    auto *lblDtEntrada = NovoRotulo(p, "lblDtEntrada", QStringLiteral("Dt.Entrada:"));
    lblResp = new QLabel(QStringLiteral("Emitente:"), p);
    auto *btnTipoDoc = new QPushButton(QStringLiteral("?"), p);
    btnTipoDoc->setObjectName(QStringLiteral("btnTipoDoc"));
    LinhaDeGrade(g, p, 0, {{QString(), {lblDtEntrada, edtDtEntrada}}, {QStringLiteral("Espécie:"), {edtEspecie, btnTipoDoc}},
                           {QStringLiteral("Série:"), {edtSerie}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Número:"), {edtNumero}}, {QStringLiteral("Emissão:"), {edtDtEmissao}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Valor Contábil:"), {edtVContabil}}}, 5);
    LinhaDeGrade(g, p, 2, {{QString(), {lblResp, edtResp, edtNomeResp}, 3}, {QString(), {edtCpfCnpj}, 2}});
    LinhaDeGrade(g, p, 3, {{QStringLiteral("Observação:"), {edtObs}, 6}});
    lblImpostos = new QLabel(QStringLiteral("Impostos e Outros"), p);
    lblImpostos->setObjectName(QStringLiteral("lblImpostos"));
    g->addWidget(lblImpostos, 4, 0, 1, 7);
    edtCodFisco = NovoEditDigitos(p, "edtCodFisco", 4);
    boxImposto = new QComboBox(p);
    boxImposto->setObjectName(QStringLiteral("boxImposto"));
    boxImposto->addItems({QStringLiteral("ICMS"), QStringLiteral("IPI")});
    edtValor = NovoEditNum(p, "edtValor", 2);
    edtAliquota = NovoEditNum(p, "edtAliquota", 2);
    edtVCredito = NovoPainel(p, "edtVCredito");
    edtIsento = NovoEditNum(p, "edtIsento", 2);
    edtOutros = NovoEditNum(p, "edtOutros", 2);
    auto *btnIncluir = new QPushButton(QStringLiteral("Incluir"), p);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    const std::pair<const char *, QWidget *> linha[] = {{"CFOP:", edtCodFisco}, {"Cat.:", boxImposto},     {"Base Cálc.:", edtValor},
                                                         {"Alíquota:", edtAliquota}, {"Valor:", edtVCredito}, {"Isento:", edtIsento},
                                                         {"Outros:", edtOutros}};
    int c = 0;
    for (const auto &[r, w] : linha) {
        g->addWidget(new QLabel(QString::fromUtf8(r), p), 5, c);
        g->addWidget(w, 6, c++);
    }
    g->addWidget(btnIncluir, 6, c);
    lblTotais = new QLabel(p);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    g->addWidget(lblTotais, 7, 0, 1, 8);
    grid()->SetColunas({QStringLiteral("CFOP"), QStringLiteral("Cat."), QStringLiteral("Alíquota"), QStringLiteral("Base Cálc."),
                        QStringLiteral("Tributado"), QStringLiteral("Isento"), QStringLiteral("Outros"), QStringLiteral("IPI"),
                        QStringLiteral("Total")});
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirClick(); }); });
    connect(btnTipoDoc, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnTipoDocClick(); }); });
    AoSairProtegido(edtEspecie, [this] { edtEspecieExit(); });
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    for (TEditNum *e : {edtValor, edtAliquota, edtIsento, edtOutros})
        connect(e, &TEditNum::valorAlterado, this, [this] { edtValorExit(); });
}

void TFormFisco_RegistroEntrada::FormShow()
{
    const bool saida = modo_.trimmed().toUpper() == QLatin1String("S");
    setWindowTitle(saida ? QStringLiteral("Registro de Saída") : QStringLiteral("Registro de Entrada"));
    lblResp->setText(saida ? QStringLiteral("Destinatário:") : QStringLiteral("Emitente:"));
    edtDtEntrada->setVisible(!saida);
    if (auto *l = Controle<QLabel>(QStringLiteral("lblDtEntrada"))) l->setVisible(!saida);
    TFormRegLancto::FormShow();
    if (Tag() <= 0) return;
    const tRegistroFiscal r = CarregaRegistroFiscal(modo_, Tag());
    if (r.codigo == 0) Aviso(QStringLiteral("Registro não encontrado."));
    vinculado_ = r.vinculado;
    edtDtEntrada->SetData(r.dtEntrada);
    edtEspecie->setText(r.especie);
    edtSerie->setText(r.serie);
    edtNumero->setText(QString::number(r.numero));
    edtDtEmissao->SetData(r.dtEmissao);
    edtVContabil->SetValor(r.vContabil);
    edtResp->setText(QString::number(r.resp));
    edtObs->setText(r.obs);
    edtRespExit();
    for (const auto &l : r.linhas) escreveLinha(l);
    totaliza();
    if (!grid()->Vazia()) grid()->SetRow(1);
    const bool editavel = !somenteLeitura_ && r.vinculado == 0;
    for (const char *b : {"btnF3", "btnF7", "btnIncluir"})
        if (auto *w = Controle<QPushButton>(QString::fromLatin1(b))) w->setVisible(editavel);
}

void TFormFisco_RegistroEntrada::escreveLinha(const tLinhaRegistroFiscal &l)
{
    grid()->Adicionar({QString::number(l.cfop), l.categoria, CurrToStr2(l.aliq), CurrToStr2(l.base), CurrToStr2(l.tributado),
                       CurrToStr2(l.isento), CurrToStr2(l.outros), l.ipi.isZero() ? QString() : CurrToStr2(l.ipi),
                       CurrToStr2(l.total())});
}

void TFormFisco_RegistroEntrada::totaliza()
{
    Currency base, trib, isento, outros, ipi, total;
    for (const auto &l : Registro().linhas) {
        base += l.base;
        trib += l.tributado;
        isento += l.isento;
        outros += l.outros;
        ipi += l.ipi;
        total += l.total();
    }
    lblTotais->setText(QStringLiteral("Totalizadores  Base: %1  ICMS: %2  Isento: %3  Outros: %4  IPI: %5  Total: %6")
                           .arg(CurrToStr2(base), CurrToStr2(trib), CurrToStr2(isento), CurrToStr2(outros), CurrToStr2(ipi),
                                CurrToStr2(total)));
}

tRegistroFiscal TFormFisco_RegistroEntrada::Registro() const
{
    tRegistroFiscal r;
    r.modo = modo_;
    r.codigo = std::max(0, Tag());
    r.vinculado = vinculado_;
    r.dtEntrada = edtDtEntrada->Data();
    r.dtEmissao = edtDtEmissao->Data();
    r.especie = edtEspecie->text().trimmed().toUpper();
    r.serie = edtSerie->text().trimmed();
    r.numero = edtNumero->text().trimmed().toLongLong();
    r.resp = edtResp->text().trimmed().toInt();
    r.vContabil = edtVContabil->Valor();
    r.obs = edtObs->text().trimmed();
    tGrade *g = grid();
    if (!g->Vazia())
        for (int i = 1; i < g->RowCount(); ++i) {
            tLinhaRegistroFiscal l;
            l.cfop = g->Cells(gCfop, i).toInt();
            l.categoria = g->Cells(gCat, i);
            l.aliq = StrToCurr2(g->Cells(gAliq, i));
            l.base = StrToCurr2(g->Cells(gBase, i));
            l.tributado = StrToCurr2(g->Cells(gTributado, i));
            l.isento = StrToCurr2(g->Cells(gIsento, i));
            l.outros = StrToCurr2(g->Cells(gOutros, i));
            l.ipi = StrToCurr2(g->Cells(gIpi, i));
            r.linhas << l;
        }
    return r;
}

void TFormFisco_RegistroEntrada::edtValorExit()
{
    edtVCredito->setText(CurrToStr2((edtValor->Valor() * edtAliquota->Valor() / Currency(100)).rounded(4)) + u' ');
}

void TFormFisco_RegistroEntrada::btnIncluirClick()
{
    edtCodFisco->setFocus();
    VerificaEdits({edtCodFisco}, {QStringLiteral("CFOP")});
    tRegistroFiscal r = Registro();
    tLinhaRegistroFiscal l;
    l.cfop = edtCodFisco->text().trimmed().toInt();
    l.categoria = boxImposto->currentText();
    l.aliq = edtAliquota->Valor();
    l.base = edtValor->Valor();
    l.isento = edtIsento->Valor();
    l.outros = edtOutros->Valor();
    IncluirLinhaRegistro(r, l);
    escreveLinha(r.linhas.last());
    totaliza();
    for (TEditNum *e : {edtIsento, edtOutros, edtValor, edtAliquota}) e->SetValor(Currency());
    edtVCredito->setText(QStringLiteral("0,00 "));
    edtCodFisco->setFocus();
}

void TFormFisco_RegistroEntrada::edtEspecieExit()
{
    const QString descricao = ChecaEspecieRegistro(Registro());
    lblImpostos->setText(QStringLiteral("Impostos e Outros :: ") + descricao.trimmed());
}

void TFormFisco_RegistroEntrada::edtRespExit()
{
    const int codigo = edtResp->text().trimmed().toInt();
    edtNomeResp->clear();
    edtCpfCnpj->clear();
    if (codigo <= 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome, cpfcgc FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    edtNomeResp->setText(q.Fields(0).AsString().trimmed());
    edtCpfCnpj->setText(q.Fields(1).AsString().trimmed());
}

void TFormFisco_RegistroEntrada::btnTipoDocClick()
{
    Alo(QStringLiteral("  >> Código de Documentos Fiscais\n\n") + fisco_TipoDocFiscal(QString()));
}

void TFormFisco_RegistroEntrada::processaF7()
{
    tRegistroFiscal r = Registro();
    SalvarRegistroFiscal(r);
    if (Tag() > 0) {
        close();
        return;
    }
    LimparCampos();
    novo();
}
