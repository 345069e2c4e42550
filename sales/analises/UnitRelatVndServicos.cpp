/*
 * Lays out two printed service reports grouped by executor: the commission earned against goals,
 * and the list of services with their times. Both constructors describe their columns in a list of
 * Coluna, which Montagem turns into heading labels and which also places the detail controls, so a
 * heading and its values share position and width. Values are read by lambdas from the row
 * context. The Montagem object is a local helper that no lambda refers to.
 */
#include "sales/analises/UnitRelatVndServicos.h"
#include "sales/analises/ControlesRelatVendas.h"

#include "frame/db/DataSet.h"

#include <cmath>

namespace {

constexpr double kLinha = 4.5;
const QString kValor = QStringLiteral("#,###,###,##0.00");

// A count of services: whole counts plainly, parts of a service with three decimals.
QString Quantidade(double v)
{
    // 3 prints as 3, and 2.5 with three decimals. The cast to qint64 keeps large whole counts in
    // plain digits, since QString::number on a double would turn 1000000 into 1e+06.
    return std::floor(v) == v ? QString::number(qint64(v)) : FormataNumeroMascara(QStringLiteral("#,###,##0.000"), v);
}

// nome is the stem of the control names: "Placa" gives lblPlaca in the heading and txtPlaca in the
// detail. It is read as Latin-1 and titulo as UTF-8, so accents belong in titulo only.
struct Coluna
{
    const char *nome, *titulo;
    double x, w;
    Qt::Alignment a = Qt::AlignLeft;
};

struct Montagem
{
    TFormRelat &r;
    TControleRelat &texto(TBandaRelat &b, const QString &nome, double x, double w, std::function<QString(const RelContexto &)> f,
                          bool negrito = false, Qt::Alignment a = Qt::AlignLeft)
    {
        return TextoRelatVendas(r, b, nome, x, w, std::move(f), negrito, a);
    }
    void cabecalhos(const QList<Coluna> &cs)
    {
        for (const Coluna &c : cs) {
            TControleRelat &l = r.Adiciona(r.bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(c.nome), TipoControleRelat::Rotulo,
                                           QString::fromUtf8(c.titulo), QRectF(c.x, 0.5, c.w, kLinha));
            l.fonte = RelFontePadrao(8, true);
            l.alinhamento = c.a | Qt::AlignVCenter;
        }
        r.bndCabecalho.Height = kLinha + 1;
    }
    // A detail column "txt" + name showing the field `campo` as text.
    TControleRelat &campo(const Coluna &c, const char *campo)
    {
        // The lambda keeps the pointer, not a copy of the text, and is used after this method has
        // returned, so campo must be a string literal or otherwise outlive the report.
        return texto(r.bndDetalhe, QStringLiteral("txt") + QString::fromLatin1(c.nome), c.x, c.w,
                     [campo](const RelContexto &x) { return CampoRelatVendas(x, campo); }, false, c.a);
    }
    // The executor's group: "Funcionário: " + name.
    TGrupoRelat &grupoFuncionario()
    {
        // Groups on FUNARIO but prints NOMEFUNARIO. The group is returned so that each constructor
        // can fill its own footer.
        TGrupoRelat &g = r.AdicionaGrupo(QStringLiteral("FUNARIO"));
        g.cabecalho.Color = QColor(0xE6, 0xE6, 0xE6);
        texto(g.cabecalho, QStringLiteral("qrFuncionario"), 0, 150,
              [](const RelContexto &x) { return QStringLiteral("Funcionário: ") + CampoRelatVendas(x, "NOMEFUNARIO"); }, true);
        return g;
    }
};

} // namespace

TFormRelatVndComissaoMetaServicos::TFormRelatVndComissaoMetaServicos(TDataSet &dados, const QString &titulo)
{
    ChaveImpressora = QStringLiteral("RelatVndComissaoMetaServicos");
    SetDataSet(dados);
    SetTitulo(titulo);
    const QList<Coluna> cs = {{"Meta", "Grupo Meta", 0, 70},
                              {"MetaRealizado", "Meta/Realizado", 72, 30},
                              {"Comissao", "Comissão", 104, 26, Qt::AlignRight},
                              {"Tipo", "Tipo  de cálculo", 134, 28},
                              {"Valor", "Valor Meta", 164, 26, Qt::AlignRight}};
    Montagem m{*this};
    m.cabecalhos(cs);
    TGrupoRelat &g = m.grupoFuncionario();
    m.campo(cs[0], "NOMEMETA");
    // QUANT is shown as the field's text and REALIZADO through Quantidade: a goal of 10 with 7
    // done reads 10/7.
    m.texto(bndDetalhe, QStringLiteral("txtMetaRealizado"), cs[1].x, cs[1].w, [](const RelContexto &x) {
        return CampoRelatVendas(x, "QUANT") + u'/' + Quantidade(x.valor(QStringLiteral("REALIZADO")).toDouble());
    });
    m.texto(bndDetalhe, QStringLiteral("txtComissao"), cs[2].x, cs[2].w,
            [](const RelContexto &x) { return FormataNumeroMascara(kValor, x.valor(QStringLiteral("PREMIO")).toDouble()); }, false,
            Qt::AlignRight);
    m.campo(cs[3], "TIPO");
    m.texto(bndDetalhe, QStringLiteral("txtValor"), cs[4].x, cs[4].w,
            [](const RelContexto &x) { return FormataNumeroMascara(kValor, x.valor(QStringLiteral("VALOR")).toDouble()); }, false,
            Qt::AlignRight);
    // The text is right-aligned and ends at 102, so it runs up to the summed PREMIO that starts at
    // 104. The goal values in VALOR are not totalled.
    m.texto(g.rodape, QStringLiteral("qrTotalFuncionario"), 0, 102, [](const RelContexto &x) {
        return QStringLiteral("Total em ") + Quantidade(SomaRelatVendas(x, "REALIZADO")) + QStringLiteral(" serviços: ");
    }, true, Qt::AlignRight);
    m.texto(g.rodape, QStringLiteral("expComissao"), cs[2].x, cs[2].w,
            [](const RelContexto &x) { return FormataNumeroMascara(kValor, SomaRelatVendas(x, "PREMIO")); }, true, Qt::AlignRight);
}

TFormRelatVndPerdaTempoServico::TFormRelatVndPerdaTempoServico(TDataSet &dados, const QString &titulo, bool animais)
{
    ChaveImpressora = QStringLiteral("RelatVndPerdaTempoServico");
    SetDataSet(dados);
    SetTitulo(titulo);
    const QList<Coluna> cs = {{"CodOs", "Cód. OS", 0, 14},
                              {"Comanda", animais ? "Comanda" : "Prisma", 15, 14},
                              {"Placa", "Placa", 30, 16},
                              {"Modelo", animais ? "Animal" : "Modelo", 47, 30},
                              {"Emissao", "Emissão", 78, 17},
                              {"Servico", "Serviço", 96, 50},
                              {"Inicio", "Início", 147, 14},
                              {"Previsto", "Previsto", 162, 14},
                              {"Fim", "Fim", 177, 13}};
    // Matches cs by index, so both lists must grow together. The nullptr at index 4, Emissao,
    // marks the column that needs a date format instead of the plain field text.
    const char *campos[] = {"CODOS", "COMANDA", "PLACA", "MODELO", nullptr, "SERVICO", "INICIO", "PREVISTO", "FIM"};
    Montagem m{*this};
    m.cabecalhos(cs);
    TGrupoRelat &g = m.grupoFuncionario();
    QList<TControleRelat *> colunas;
    for (int i = 0; i < cs.size(); ++i)
        colunas << (campos[i] ? &m.campo(cs[i], campos[i])
                              : &m.texto(bndDetalhe, QStringLiteral("txtEmissao"), cs[i].x, cs[i].w, [](const RelContexto &x) {
                                    // A null date prints as an empty text, because QDate::toString
                                    // returns an empty string for an invalid date.
                                    return x.valor(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
                                }));
    m.texto(g.rodape, QStringLiteral("qrTotalRegistros"), 0, 80,
            [](const RelContexto &x) { return QStringLiteral("Total de Registros: ") + QString::number(x.quantidade()); }, true);
    // colunas holds the detail controls from left to right, and the plate is hidden before
    // AlinhaLeft receives them. The plate is found by the name that campo built, so the column's
    // nome must stay "Placa".
    if (animais) {
        Controle(QStringLiteral("txtPlaca"))->Visible = false;
        AlinhaLeft(colunas);
    }
}
