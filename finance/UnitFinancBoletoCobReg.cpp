#include "finance/UnitFinancBoletoCobReg.h"

#include "finance/rotinas/DadosBoletos.h"

#include "bank_slips/BolTitulo.h"
#include "finance/rotinas/CobrancaBancaria.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "finance/rotinas/UnitBoleto.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/session/Sessao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
enum Col { cDocumento, cEmissao, cSacado, cVencto, cValor, cCodigo, cEndereco, cBairro, cCidade, cUF, cCEP, cCpf };
}

TFormFinancBoletoCobReg::TFormFinancBoletoCobReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFinancBoletoCobReg"));
    setWindowTitle(QStringLiteral("Boleto de Cobrança"));
    SetModePosFinalizacao(true);
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    edtBanco = NovoEditDigitos(p, "edtBanco", 4);
    lblBanco = NovoPainel(p, "lblBanco", 200);
    lblNBanco = NovoPainel(p, "lblNBanco", 40);
    lblAgencia = NovoPainel(p, "lblAgencia", 60);
    lblConta = NovoPainel(p, "lblConta", 90);
    edtNumero = NovoEditDigitos(p, "edtNumero", 6);
    edtParcela = NovoEdit(p, "edtParcela", 3);
    edtResp = NovoEditDigitos(p, "edtResp", 6);
    lblResp = NovoPainel(p, "lblResp", 200);
    lblEmissao = NovoPainel(p, "lblEmissao", 80);
    lblVencto = NovoPainel(p, "lblVencto", 80);
    lblValor = NovoPainel(p, "lblValor", 90);
    btnIncluir = NovoBotao(p, "btnIncluir", QStringLiteral("Incluir"));
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Banco:"), {edtBanco, lblBanco}, 2},
                           {QStringLiteral("Núm."), {lblNBanco}},
                           {QStringLiteral("Agência"), {lblAgencia}},
                           {QStringLiteral("C/C:"), {lblConta}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Documento:"), {edtNumero}},
                           {QStringLiteral("Parcela:"), {edtParcela}},
                           {QStringLiteral("Cliente (0 - Não Informar):"), {edtResp, lblResp}, 4}});
    LinhaDeGrade(g, p, 2, {{QStringLiteral("Emissão:"), {lblEmissao}},
                           {QStringLiteral("Vencimento:"), {lblVencto}},
                           {QStringLiteral("Valor:"), {lblValor}},
                           {{}, {btnIncluir}}});
    AoSairProtegido(edtBanco, [this] { edtBancoExit(); });
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirClick(); }); });
    grid()->SetColunas({QStringLiteral("Documento"), QStringLiteral("Emissão"), QStringLiteral("Sacado"), QStringLiteral("Vencimento"),
                        QStringLiteral("Valor"), QStringLiteral("Código"), QStringLiteral("Endereço"), QStringLiteral("Bairro"),
                        QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("CEP"), QStringLiteral("CPF/CNPJ")});
    for (int c = cCodigo; c <= cCpf; ++c) grid()->setColumnHidden(c, true);
}

void TFormFinancBoletoCobReg::FormShow()
{
    TFormRegLancto::FormShow();
    limpaCabecalho();
    edtBanco->setFocus();
}

void TFormFinancBoletoCobReg::edtBancoExit()
{
    for (QLabel *l : {lblBanco, lblNBanco, lblAgencia, lblConta}) l->clear();
    const int c = StrToInt2(edtBanco->text());
    if (c <= 0) return;
    TQuery q;
    fin_ContaDeCobranca(c, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Conta bancária não cadastrada."));
    lblBanco->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    lblNBanco->setText(QStringLiteral("%1").arg(StrToInt2(q.FieldByName(QStringLiteral("nbanco")).AsString()), 3, 10, QLatin1Char('0')));
    lblAgencia->setText(q.FieldByName(QStringLiteral("agencia")).AsString().trimmed());
    lblConta->setText(q.FieldByName(QStringLiteral("conta")).AsString().trimmed());
}

void TFormFinancBoletoCobReg::edtRespExit()
{
    const int c = StrToInt2(edtResp->text());
    lblResp->setText(c == 0 ? QStringLiteral(" Não Informado") : NomeCadastroFinanc(QStringLiteral("cliente"), c));
}

void TFormFinancBoletoCobReg::limpaCabecalho()
{
    for (QLineEdit *e : {edtNumero, edtParcela, edtResp}) e->clear();
    for (QLabel *l : {lblResp, lblEmissao, lblVencto}) l->clear();
    lblValor->setText(CurrToStr2(Currency()));
}

void TFormFinancBoletoCobReg::btnIncluirClick()
{
    TQuery q;
    ReceberParaBoleto(SessaoAtual().codFilial, StrToInt2(edtResp->text()), StrToInt2(edtNumero->text()), edtParcela->text(), &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    if (q.RecordCount() > 1 && !SQL_ExibeConsulta(q, QStringLiteral("Documentos a Receber"))) return;
    const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    const QString docto = q.FieldByName(QStringLiteral("docto")).AsString().trimmed();
    edtNumero->setText(docto.mid(3, 6));
    edtParcela->setText(q.FieldByName(QStringLiteral("parcela")).AsString().trimmed());
    edtResp->setText(QString::number(q.FieldByName(QStringLiteral("resp")).AsInteger()));
    lblEmissao->setText(q.FieldByName(QStringLiteral("emissao")).AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblVencto->setText(q.FieldByName(QStringLiteral("vencto")).AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblValor->setText(CurrToStr2(q.FieldByName(QStringLiteral("valorab")).AsCurrency()));
    if (grid()->Locate(cCodigo, QString::number(codigo))) Aviso(QStringLiteral("Registro já lançado."));
    TQuery c;
    fin_SacadoDoBoleto(q.FieldByName(QStringLiteral("resp")).AsInteger(), c);
    auto s = [&](const char *n) { return c.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    lblResp->setText(s("nome"));
    grid()->Adicionar({docto + QStringLiteral("/") + edtParcela->text(), lblEmissao->text(), s("nome"), lblVencto->text(),
                       lblValor->text(), QString::number(codigo), s("endereco"), s("bairro"), s("cidade"), s("uf"), s("cep"),
                       s("cpfcgc")});
    limpaCabecalho();
    edtNumero->setFocus();
}

void TFormFinancBoletoCobReg::processaF7()
{
    VerificaEdits({edtBanco}, {QStringLiteral("Banco")});
    if (!CarregarContaBoleto(StrToInt2(edtBanco->text()))) Aviso(QStringLiteral("Por favor informe o banco referente ao boleto."));
    BolTitulo1().LiberarImpressao();
    preparados_ = 0;
    for (int i = 1; i < grid()->RowCount(); ++i) {
        const int codigo = StrToInt2(grid()->Cells(cCodigo, i));
        if (codigo <= 0) continue;
        preparados_ = GerarBoleto(QString::number(StrToInt2(edtBanco->text())), codigo, false);
    }
}

void TFormFinancBoletoCobReg::procPosFinalizacao()
{
    if (preparados_ != 0) BolTitulo1().Visualizar();
    preparados_ = 0;
}
