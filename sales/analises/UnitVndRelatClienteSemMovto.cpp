/*
 * Asks for two periods, an order and optional codes, and prints the customers found for them.
 * ProcessarRelat checks the edits, takes one reading of the screen through Parametros and hands
 * that same reading to the validation, the SQL and the title, so the three cannot disagree. The
 * result stays in the member `tQry`, which both reports read and which therefore has to stay open
 * until the preview returns. The checkbox decides between a report with a block of contact lines
 * per customer and a plain list with totals.
 */
#include "sales/analises/UnitVndRelatClienteSemMovto.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr double kLinha = 4.5;

} // namespace

TFormVndRelatClienteSemMovtoDetalhe::TFormVndRelatClienteSemMovtoDetalhe(TDataSet &dados, const QString &titulo, bool semVendedor)
{
    ChaveImpressora = QStringLiteral("RelatVndClienteSemMovtoDetalhe");
    SetDataSet(dados);
    SetTitulo(titulo);
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("codigo"));
    double y = 0.5;
    // Adds a bold label and, beside it, a calculated value at the same height, then moves `y` down
    // by one line. The value starts at 23 and is 165 wide, so it ends at 188, the width of the
    // detail line. `f` is kept by the control after this constructor ends, so the lambdas given
    // here must not hold its locals by reference; `t` is captured by copy for that reason.
    const auto linha = [&](const QString &nome, const QString &rotulo, std::function<QString(const RelContexto &)> f) {
        TControleRelat &r = Adiciona(g.cabecalho, QStringLiteral("lbl") + nome, TipoControleRelat::Rotulo, rotulo, QRectF(0, y, 22, kLinha));
        r.fonte = RelFontePadrao(8, true);
        TControleRelat &v = Adiciona(g.cabecalho, QStringLiteral("qr") + nome, TipoControleRelat::Calculado, QString(), QRectF(23, y, 165, kLinha));
        v.calculo = std::move(f);
        y += kLinha;
    };
    const auto t = [](const RelContexto &ctx, const char *c) { return ctx.valor(QString::fromLatin1(c)).toString().trimmed(); };
    linha(QStringLiteral("Cliente"), QStringLiteral("Cliente :"), [t](const RelContexto &c) { return t(c, "codigo") + QStringLiteral(" - ") + t(c, "nome"); });
    linha(QStringLiteral("Contato"), QStringLiteral("Contato :"), [t](const RelContexto &c) { return t(c, "contato"); });
    // The separators are fixed, so an empty field leaves its own behind: Rua A, 10, no complement,
    // Centro gives "Rua A, 10  - Centro", with two spaces after the number.
    linha(QStringLiteral("Endereco"), QStringLiteral("Endereço:"), [t](const RelContexto &c) {
        return t(c, "Endereco") + QStringLiteral(", ") + t(c, "numero") + u' ' + t(c, "complem") + QStringLiteral(" - ") + t(c, "bairro") +
               QStringLiteral(" - ") + t(c, "cidade") + u'/' + t(c, "estado") + QStringLiteral(" - CEP: ") + t(c, "CEP");
    });
    linha(QStringLiteral("Fone"), QStringLiteral("Fone:"), [t](const RelContexto &c) { return t(c, "fone"); });
    linha(QStringLiteral("Email"), QStringLiteral("Email :"), [t](const RelContexto &c) { return t(c, "email"); });
    if (!semVendedor) linha(QStringLiteral("Vendedor"), QStringLiteral("Vendedor:"), [t](const RelContexto &c) { return t(c, "vendedor"); });
    // Taken from `y` after the last line, so it follows the optional salesperson line: six lines
    // give 0.5 + 27 + 0.5 = 28, five give 23.5.
    g.cabecalho.Height = y + 0.5;
    TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("qrDetalhe"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.3, 188, kLinha));
    // A null debt prints as blank, while a debt of zero still prints as a number. A null last sale
    // also comes out blank, since an invalid date formats to an empty text.
    d.calculo = [](const RelContexto &c) {
        const QString debito = c.valor(QStringLiteral("Debito")).isNull() ? QString()
                                                                            : FormataNumeroMascara(QStringLiteral("#,##0.00"), c.valor(QStringLiteral("Debito")).toDouble());
        return QStringLiteral("Últ. Compra: %1    Vendas: %2    N° Vezes: %3    Débito: %4")
            .arg(c.valor(QStringLiteral("ULTVENDA")).toDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                 FormataNumeroMascara(QStringLiteral("#,##0.00"), c.valor(QStringLiteral("valor")).toDouble()),
                 c.valor(QStringLiteral("NVEZES")).toString(), debito);
    };
    bndDetalhe.Height = kLinha + 1;
}

TFormVndRelatClienteSemMovto::TFormVndRelatClienteSemMovto(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndRelatClienteSemMovto"));
    setWindowTitle(QStringLiteral("Clientes sem Movimentação"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *cab = NovoTitulo(p, "", QStringLiteral("Relação dos Clientes sem Movimento."));
    lay->addWidget(cab);
    lay->addWidget(new QLabel(QStringLiteral("Siga os passos:"), p));
    auto *exp = new QLabel(QStringLiteral("O relatório consiste em listar os clientes que não efetivaram compras num período em que os mesmos estiveram ativos."), p);
    exp->setWordWrap(true);
    lay->addWidget(exp);
    // The controls come back through references to the members, which hold nothing until
    // ParDeDatas has run; that is why the buddy is set last.
    const auto periodo = [&](const QString &texto, TEditDate *&a, TEditDate *&b, const char *na, const char *nb) {
        auto *l = new QLabel(texto, p);
        l->setWordWrap(true);
        lay->addWidget(l);
        lay->addLayout(ParDeDatas(p, a, na, b, nb));
        l->setBuddy(a);
    };
    periodo(QStringLiteral("Insira Data Inicial/Final do período em que queira avaliar os clientes sem movimento:"), edtDt1, edtDt2, "edtDt1", "edtDt2");
    periodo(QStringLiteral("Insira Data Inicial/Final do período em que os clientes estiveram ativos:"), edtDt3, edtDt4, "edtDt3", "edtDt4");
    auto *form = new QFormLayout;
    lay->addLayout(form);
    // The position in this list is what Parametros sends as `ordem`: 0 name, 1 value, 2 number of
    // purchases. Moving an entry changes what the SQL receives.
    boxOrdem = NovaLista(p, "boxOrdem", {QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Nº Vezes")});
    form->addRow(QStringLiteral("Ordem:"), boxOrdem);
    // A code with its name beside it, starting as 0 and " Geral", which stands for no restriction.
    const auto codigo = [&](const QString &rotulo, QLineEdit *&e, QLabel *&n, const char *ne, const char *nn, const QString &modelo) {
        form->addRow(rotulo, CodigoEPainel(p, e, ne, 6, n, nn));
        e->setText(QStringLiteral("0"));
        n->setText(QStringLiteral(" Geral"));
        QLineEdit *ed = e;
        QLabel *nm = n;
        AoSairProtegido(e, [ed, nm, modelo] {
            // Text that is not a number converts to 0 too, so it shows " Geral" like a blank or a
            // zero. The edit keeps what was typed.
            if (ed->text().trimmed().isEmpty() || ed->text().trimmed().toLongLong() == 0) {
                nm->setText(QStringLiteral(" Geral"));
                return;
            }
            if (TTabela *m = Dados().Modelo(modelo))
                SQL_Browser(*m, ed->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {ed, nm});
        });
    };
    codigo(QStringLiteral("Vendedor: ( 0 - Todos )"), edtCod, edtNome, "edtCod", "edtNome", QStringLiteral("tFunario"));
    codigo(QStringLiteral("Cidade: ( 0 - Todos )"), edtCodCidade, edtCidade, "edtCodCidade", "edtCidade", QStringLiteral("tCidades"));
    codigo(QStringLiteral("Subgrupo: ( 0 - Todos )"), edtSubgrupo, edtSubGrupoNome, "edtSubgrupo", "edtSubGrupoNome", QStringLiteral("tSubgrupo"));
    codigo(QStringLiteral("Produto ( 0 - Todos )"), edtProduto, edtProdutoNome, "edtProduto", "edtProdutoNome", QStringLiteral("tEstoque"));
    flagDetalhes = NovaCaixa(p, "flagDetalhes", QStringLiteral("Exibir dados do cliente."));
    lay->addWidget(flagDetalhes);
    lay->addStretch();
}

// A blank or unreadable code becomes 0, the value for all, and an order list without a selection
// (index -1) becomes 0, by name.
ParametrosClientesSemMovto TFormVndRelatClienteSemMovto::Parametros() const
{
    ParametrosClientesSemMovto par;
    par.avaliaIni = edtDt1->Data();
    par.avaliaFim = edtDt2->Data();
    par.ativoIni = edtDt3->Data();
    par.ativoFim = edtDt4->Data();
    par.vendedor = edtCod->text().trimmed().toInt();
    par.cidade = edtCodCidade->text().trimmed().toInt();
    par.subgrupo = edtSubgrupo->text().trimmed().toInt();
    par.produto = edtProduto->text().trimmed().toInt();
    par.ordem = qMax(0, boxOrdem->currentIndex());
    par.detalhes = flagDetalhes->isChecked();
    return par;
}

void TFormVndRelatClienteSemMovto::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtDt3, edtDt4, edtCod, edtCodCidade, edtSubgrupo, edtProduto},
                  {QStringLiteral("Data Inicial (1)"), QStringLiteral("Data Final (1)"), QStringLiteral("Data Inicial (2)"),
                   QStringLiteral("Data Final (2)"), QStringLiteral("Vendedor"), QStringLiteral("Cidade"), QStringLiteral("SubGrupo"),
                   QStringLiteral("Produto")});
    const ParametrosClientesSemMovto par = Parametros();
    const QString recusa = ValidaClientesSemMovto(par);
    // What follows counts on Aviso not returning: neither a refused period nor an empty result may
    // reach the report.
    if (!recusa.isEmpty()) Aviso(recusa);
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, processando..."));
    const ClausulaSql c = SqlClientesSemMovto(par);
    if (SQL_Consulta(c.texto, c.params, &tQry, 200) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    RotulaCampos(tQry, {{"CNPJ", "Cnpj"}, {"VALOR", "Vendas"}, {"NVEZES", "Nº Vezes"}, {"ULTVENDA", "Últ.Compra"},
                        {"DEBITO", "Débito"}, {"CIDADE", "Cidade"}, {"FONE", "Telefone"}});
    FormataCampos(tQry, {"VALOR", "DEBITO"}, QStringLiteral("#,##0.00"));
    const QString titulo = TituloClientesSemMovto(par, edtCidade->text().trimmed(), edtNome->text().trimmed());
    // Clears the wait message before the preview, because `fecha` lives until the method ends,
    // after Visualizar returns.
    MsgStatus();
    std::unique_ptr<TFormRelat> relat;
    // With one salesperson chosen, the line for him is left out of the customer blocks; his name
    // already goes to the title function.
    if (par.detalhes)
        relat = std::make_unique<TFormVndRelatClienteSemMovtoDetalhe>(tQry, titulo, par.vendedor != 0);
    else
        relat = SQL_TotalizaRelatorio(titulo, tQry, QStringLiteral("VALOR;DEBITO"));
    relat->Visualizar();
}
