/*
 * Turns a sales order into the shared NfeNota header and NfeItens lines, then lets a register step
 * save them as a fiscal note. GerarNfePedido is the entry: it returns a note already linked to the
 * order, or else runs PreparaNfePedido and the register. The preparation loads the order into the
 * shared sale document, works out prices and CFOP for all active items in a first pass, and adds
 * the items with freight and tax fields in a second. Both halves communicate through those shared
 * objects, so preparation must come before the register step.
 */
#include "sales/wholesale/NotaPedido.h"

#include "sales/documento/DadosNotaPedido.h"

#include "sales/documento/Carga.h"
#include "sales/documento/Venda.h"

#include "fiscal/NfeHandoff.h"
#include "fiscal/nfe/Tributos.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <vector>

namespace {

// Empty until SetRegistroNfePedido is called; while it is empty, GerarNfePedido falls back to
// registroPadrao, and setting an empty function brings that default back.
RegistroNfePedido g_registro;

QString txt(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }
Currency moeda(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); }
// Tests for a substring, so it relies on codes of the same three-character width as those in the
// list. The blank check is needed because an empty string is contained in every string and would
// match any list.
bool em(const QString &lista, const QString &v) { return !v.isEmpty() && lista.contains(v); }

// The register as the hand-off drives it.
void registroPadrao(int codigo, bool interativo, int codfil)
{
    TFormFisco_NfReg f;
    f.SetVlrAproxIbpt();
    f.edtEmissao->SetData(QDate::currentDate());
    f.edtDtSaida->SetData(QDate::currentDate());
    f.incReferencia(codigo, QStringLiteral("V"));
    for (int i = 0; i < f.edtModelo->count(); ++i)
        if (f.edtModelo->itemText(i).startsWith(QLatin1String("55"))) f.edtModelo->setCurrentIndex(i);
    f.SetTag(0);
    f.SetCodfil(codfil);
    TQuery r;
    at_FreteDoRomaneioDoPedido(codigo, r);
    // Transport data is taken from the romaneio only when it has a real mode; blank and "S" leave
    // the form's transport fields as they are.
    if (!r.IsEmpty() && !txt(r, "transmodo").isEmpty() && txt(r, "transmodo") != QLatin1String("S")) {
        if (r.FieldByName(QStringLiteral("transport")).AsInteger() == 0)
            Aviso(QStringLiteral("O Pedido de Venda n° ") + QString::number(ve_Venda().codOff) + QStringLiteral(" está ligado ao Romaneio n° ") +
                  txt(r, "codigo") + QStringLiteral(".") + QStringLiteral("\n") +
                  QStringLiteral("Os dados da transportadora para FRETE não estão informados.") + QStringLiteral("\n") +
                  QStringLiteral("Verifique o registro e tente novamente."));
        for (int i = 0; i < f.edtTransport_MODE->count(); ++i)
            if (f.edtTransport_MODE->itemText(i).startsWith(txt(r, "transmodo"))) f.edtTransport_MODE->setCurrentIndex(i);
        // Filling the fields from code is not user input, so the click and exit handlers are
        // called by hand, each right after the field it belongs to.
        f.edtTransport_MODEClick();
        f.edtTransport->setText(txt(r, "transport"));
        f.edtTransportExit();
        f.edtTransportPlaca->setText(txt(r, "transplaca"));
        f.edtTransportUF->setText(txt(r, "transuf"));
        f.edtTransportRNTC->setText(txt(r, "transrntc"));
    }
    // Runs after the romaneio block, so with this setting on the order's own mode replaces the one
    // chosen there.
    if (tConfig::Liga(QStringLiteral("AtFreteNoPedido"))) {
        TQuery p;
        at_AbrePedido(codigo, p);
        const QString modo = txt(p, "at_transport_mode");
        // The combo's first entry stands for no mode, which shifts the numbered modes by one: "S"
        // or blank gives index 0, "0" gives 1 and "1" gives 2. The next line ignores an index
        // beyond the list.
        const int indice = modo.isEmpty() || modo == QLatin1String("S") ? 0 : StrToInt2(soNumero(modo)) + 1;
        if (indice < f.edtTransport_MODE->count()) f.edtTransport_MODE->setCurrentIndex(indice);
        f.edtTransport_MODEClick();
        if (indice > 0) {
            f.edtTransport->setText(txt(p, "at_transport"));
            f.edtTransportExit();
            f.edtTransportPlaca->setText(txt(p, "at_transportplaca"));
            f.edtTransportUF->setText(txt(p, "at_transportuf"));
            f.edtTransportRNTC->setText(txt(p, "at_transportrntc"));
            f.edtNFE_VOL->setText(txt(p, "at_nfe_vol"));
            f.edtNFE_ESP->setText(txt(p, "at_nfe_esp"));
            f.edtNFE_MARCA->setText(txt(p, "at_nfe_marca"));
            f.edtNFE_NUMERACAO->setText(txt(p, "at_nfe_numeracao"));
            f.edtPesoB->SetValor(moeda(p, "at_pesob"));
            f.edtPesoL->SetValor(moeda(p, "at_pesol"));
        }
    }
    if (interativo) {
        Dialogos::Executa(f);
    } else {
        // In batch use the form still gets its show event, because show() delivers it before the
        // save; hide() takes the form off the screen at once, and F7 then saves without a dialog.
        f.show();
        f.hide();
        f.btnF7Click();
    }
}

// The product's fiscal rule row with the rates it points to.
bool regraFiscal(int produto, int filialPedido, bool mesmaUf, const QString &ufCliente, const QString &ufFilial, TQuery &q)
{
    // With rules kept per branch, the query is tried first for the order's branch and then for the
    // rule without a branch. Without that setting no branch filter is added and a single try is
    // enough.
    const bool porFilial = tConfig::Liga(QStringLiteral("CompraCustoPorFilial"));
    auto consulta = [&](bool filialNula) {
        // Both variants give the rates the same column names, so the caller reads AICMS, ALIQFCP
        // and MVASTINTER without asking which one ran. Within the state MVASTINTER is a constant
        // 0, while between states the rates come from the tables joined by state.
        QString sql = QStringLiteral("SELECT i.*, a.reducaobasecalculo AS REDUCAOBASECALCULO, ");
        if (mesmaUf)
            sql += QStringLiteral("a.valor AS AICMS, aSimples.valor AS AICMSSIMPLES, a.aliq_fcp AS ALIQFCP, "
                                  "aSimples.aliq_fcp AS ALIQFCPSIMPLES, 0 AS MVASTINTER ");
        else
            sql += QStringLiteral("inter.aliquota AS AICMS, aSimples.interuf AS AICMSSIMPLES, esticms.mvast AS MVASTINTER, "
                                  "esticms.aliqfcp AS ALIQFCP ");
        sql += QStringLiteral("FROM estcfop i LEFT JOIN aliquota a ON a.codigo = i.aliqicms "
                              "LEFT JOIN aliquota aSimples ON aSimples.codigo = i.aliqicmscrt1 ");
        ParametrosSql p{{QStringLiteral("p"), produto}};
        if (!mesmaUf) {
            sql += QStringLiteral("LEFT JOIN sys_icmsinteruf inter ON inter.ufdestino = :ufc AND inter.uforigem = :uff "
                                  "LEFT JOIN esticmsinteruf esticms ON esticms.codigo = i.codigo AND esticms.uf = :ufc2");
            p << ParametroSql(QStringLiteral("ufc"), ufCliente) << ParametroSql(QStringLiteral("uff"), ufFilial)
              << ParametroSql(QStringLiteral("ufc2"), ufCliente);
            // The branch condition belongs to the join and not to the WHERE: a product without an
            // interstate row for that branch still returns its rule, only with those columns null.
            if (porFilial) sql += filialNula ? QStringLiteral(" AND esticms.codfil IS NULL") : QStringLiteral(" AND esticms.codfil = :fe");
            if (porFilial && !filialNula) p << ParametroSql(QStringLiteral("fe"), filialPedido);
        }
        sql += QStringLiteral(" WHERE i.codigo = :p");
        if (porFilial) sql += filialNula ? QStringLiteral(" AND i.codfil IS NULL") : QStringLiteral(" AND i.codfil = :f");
        if (porFilial && !filialNula) p << ParametroSql(QStringLiteral("f"), filialPedido);
        return SQL_Consulta(sql, p, &q, 60) > 0;
    };
    if (consulta(false)) return true;
    // Reached when the first try found no row; the general rule is a fallback and never mixes with
    // a branch's own.
    return porFilial && consulta(true);
}

} // namespace

void SetRegistroNfePedido(RegistroNfePedido f) { g_registro = std::move(f); }

bool PreparaNfePedido(int codigo, Currency reducao)
{
    ve_CarregaPedido(codigo);
    tve_Venda &v = ve_Venda();
    QString problema;
    if (v.cliente.cpfCgc.trimmed().isEmpty()) problema += QStringLiteral("CPF/CNPJ não informado.") + QStringLiteral("\n");
    if (v.cliente.uf.trimmed().size() != 2) problema += QStringLiteral("UF não informado ou inválido.\n");
    if (!problema.isEmpty())
        Aviso(QStringLiteral("Falha ao gerar Nota Fiscal para venda n° ") + QString::number(v.codOff) + QStringLiteral(".") +
              QStringLiteral("\n") + problema);
    const bool bonificacao = v.tipo.trimmed() == QLatin1String("B");
    const bool semDesconto = tConfig::Liga(QStringLiteral("AtNoDescImpressao"));
    // Holds positions in v.itens, leaving out cancelled items. The lists built below are indexed
    // by position k in this list, so v.itens must be reached through ativos[k].
    QList<int> ativos;
    for (int i = 0; i < v.itens.size(); ++i)
        if (!v.itens[i].cancelado) ativos << i;
    // a net unit price needs a quantity
    if (semDesconto)
        for (int i : ativos)
            if (v.itens[i].quant.isZero())
                Aviso(QStringLiteral("O item ") + QString::number(v.itens[i].codProd) + QStringLiteral(" - ") + v.itens[i].nome +
                      QStringLiteral(" do Pedido de Venda n° ") + QString::number(v.codOff) +
                      QStringLiteral(" está com quantidade zerada.\nCorrija o pedido antes de gerar a Nota Fiscal."));

    // The shared item list is started anew before the header and lines of this order are written.
    fisco_IniciaNfeItens();
    NfeNota.Operacao = QStringLiteral("S");
    NfeNota.Natureza = bonificacao ? QStringLiteral("BONIFICACAO") : QStringLiteral("VENDA");
    NfeNota.CodPessoa = v.cliente.codigo;
    QString formas;
    if (bonificacao) {
        formas = QStringLiteral("Sem pagamento");
    } else {
        const std::pair<bool, const char *> tipos[] = {{v.pagtoDn, "Dinheiro"}, {v.pagtoCh, "Cheque"}, {v.pagtoCt, "Cartão de crédito"},
                                                       {v.pagtoBo, "Boleto"},   {v.pagtoCc, "Carteira"}, {v.pagtoCr, "Crédito"}};
        for (const auto &[on, nome] : tipos)
            if (on) formas += (formas.isEmpty() ? QString::fromUtf8(nome) + QStringLiteral(" ") : QStringLiteral(", ") + QString::fromUtf8(nome));
    }
    NfeNota.ObsContribuinte = QStringLiteral("Referente ao(s) pedido(s) n° ") + QString::number(v.codOff) + QStringLiteral(".  ") +
                              QStringLiteral("Vendedor: ") + QString::number(v.vendedor.codigo) + QStringLiteral(".  ") +
                              QStringLiteral("Formas de Pagamento: ") + formas + QStringLiteral(".  ") + v.obsNf.trimmed();
    auto filial = std::make_shared<tDaoFilial>();
    // The branch set on the customer for notes comes first, then the order's branch; if that one
    // cannot be loaded, the session's branch is used.
    if (!filial->Carrega(v.cliente.codFilNf > 0 ? v.cliente.codFilNf : v.codFil)) filial->Carrega(SessaoAtual().codFilial);
    NfeNota.Filial = filial;

    // header discount/surcharge spread by line value, the remainder on the last item
    auto reparte = [&](Currency total, const QList<Currency> &bases) {
        // Gives each base its share rounded to cents, and the last one whatever is left, so the
        // parts add up exactly to the total. For example, 10.00 over three equal lines gives 3.33,
        // 3.33 and 3.34. If the bases sum to zero, the division is skipped and the whole total
        // lands on the last line.
        QList<Currency> partes;
        Currency soma, dado;
        for (Currency b : bases) soma += b;
        for (int k = 0; k < bases.size(); ++k) {
            const Currency parte = k + 1 < bases.size() ? RoundTo(2, soma.isZero() ? Currency(0) : total * bases[k] / soma) : total - dado;
            dado += parte;
            partes << parte;
        }
        return partes;
    };
    QList<Currency> linhas;
    for (int i : ativos) linhas << v.itens[i].total;
    const QList<Currency> descontos = reparte(v.descAcres, linhas);
    // This changes the line totals of the shared sale document in memory, so repeating it on the
    // same loaded order would apply the discount twice. The load at the start of the function has
    // to stay ahead of it.
    for (int k = 0; k < ativos.size(); ++k) v.itens[ativos[k]].total += descontos[k];

    const tMdlFilial &atual = tAmbiente::Instancia().GetFilial();
    const QString ufFilial = atual.GetCidade().GetUF().trimmed();
    const bool mesmaUf = v.cliente.uf.trimmed() == ufFilial;
    const bool simples = atual.GetEnquadFisco() == 1;
    // The reduction is a percentage: 20 gives a factor of 0.80, and 0 leaves prices as they are.
    const Currency fator = Currency(1) - reducao / Currency(100);

    struct Prep { int cfop; Currency quant, unit, desc, outros, valor; };
    QList<Prep> preps;
    QList<Currency> valores;
    // Query results are kept per item because the second pass still reads CST, rates and margins
    // from them. They are held by pointer, so the vectors can grow without moving an open query.
    std::vector<std::unique_ptr<TQuery>> historicos, regras;
    QList<bool> temHistorico, temRegra;
    for (int i : ativos) {
        const tve_Itens &it = v.itens[i];
        auto hist = std::make_unique<TQuery>();
        // Looks for earlier notes of the same product, with the same tax regime and customer
        // state, that came from sales orders. The newest row comes first and is the only one read.
        // The excluded CFOPs would otherwise be carried over to an ordinary sale.
        SQL_Consulta(QStringLiteral("SELECT i.cfop, i.cst, i.aicms, i.mvast, e.tipo FROM fc_nfi i JOIN fc_nf n ON n.codigo = i.codigo "
                                    "JOIN estoque e ON e.codigo = i.codprod JOIN cliente c ON c.codigo = n.resp "
                                    "LEFT JOIN cidades cit ON cit.codigo = c.municipio WHERE i.codprod = :p AND n.posicao IN ('F', 'M') "
                                    "AND n.crt = :crt AND cit.uf = :uf AND TRIM(i.cfop) NOT IN ('5910', '6910', '5929', '6929') "
                                    "AND n.codigo IN (SELECT codnf FROM fc_nfref WHERE tipo = 'V') ORDER BY i.codigo DESC"),
                     {{QStringLiteral("p"), it.codProd}, {QStringLiteral("crt"), filial->GetEnquadFisco()},
                      {QStringLiteral("uf"), v.cliente.uf.trimmed()}},
                     hist.get(), 60);
        const bool h = !hist->IsEmpty();
        int cfop = 0;
        if (bonificacao) {
            cfop = 910;
        } else {
            cfop = h ? hist->FieldByName(QStringLiteral("cfop")).AsInteger() : 0;
            // The fallback applies when there is no history or its CFOP reads as zero. The product
            // type comes from the same history row, so 101 needs such a row to exist; a product
            // without history gets 405 when its ICMS is "F", and 102 otherwise.
            if (cfop == 0)
                cfop = it.icms.trimmed() == QLatin1String("F") ? 405
                       : (h && txt(*hist, "tipo") == QLatin1String("04")) ? 101
                                                                          : 102;
        }
        auto regra = std::make_unique<TQuery>();
        // The rule is looked up only for operation "PE"; for others the query stays unopened and
        // temRegra is false, which later keeps the code from reading it.
        const bool r = v.operacao == QLatin1String("PE") &&
                       regraFiscal(it.codProd, v.codFil, mesmaUf, v.cliente.uf.trimmed(), ufFilial, *regra);
        if (r && !bonificacao) {
            const bool st = it.icms.trimmed() == QLatin1String("F");
            // The rule has four CFOP columns, by same or other state and by ICMS "F" or not. A
            // value of zero leaves the CFOP chosen from history or the fallback in place.
            const int c = regra->FieldByName(QString::fromLatin1(mesmaUf ? (st ? "CFOPSTE" : "CFOPTRIBE") : (st ? "CFOPSTI" : "CFOPTRIBI")))
                              .AsInteger();
            if (c > 0) cfop = c;
        }
        Prep p{cfop, it.quant, {}, {}, {}, {}};
        if (semDesconto) {
            // The header discount is already inside the line total, so the unit price comes out
            // net and no discount is shown. A total of 100.00 for 3 units gives 33.3333; with a
            // reduction the price is rounded again, to cents.
            p.unit = RoundTo(4, it.total / it.quant);
            if (!reducao.isZero()) p.unit = RoundTo(2, p.unit * fator);
            p.valor = p.unit * it.quant;
        } else {
            const Currency linha = RoundTo(2, it.total * fator);
            p.unit = RoundTo(2, it.unitario * fator);
            // The line keeps its list unit price, and the gap to the line total is carried as
            // discount or as other charges. For 3 units at 10.00 with a total of 27.00, d is -3.00
            // and desc becomes 3.00; with a total of 33.00, outros becomes 3.00. At most one of
            // the two is filled.
            const Currency d = RoundTo(2, linha - p.unit * it.quant);
            p.desc = d < Currency(0) ? -d : Currency(0);
            p.outros = d > Currency(0) ? d : Currency(0);
            p.valor = linha;
        }
        preps << p;
        valores << p.valor;
        temHistorico << h;
        temRegra << r;
        historicos.push_back(std::move(hist));
        regras.push_back(std::move(regra));
    }
    // Freight is shared by the final line values, which are all known only after the first pass;
    // this is why items are added in a second loop. A freight of 10.00 over lines of 100.00 and
    // 200.00 gives 3.33 and 6.67.
    const QList<Currency> fretes = reparte(v.frete, valores);
    for (int k = 0; k < ativos.size(); ++k) {
        const tve_Itens &it = v.itens[ativos[k]];
        const Prep &p = preps[k];
        // The discount is kept positive in Prep and handed over with its sign turned.
        const int n = fisco_AddNfeItem(it.codProd, p.cfop, 0, p.quant, p.unit, -p.desc, fretes[k], p.outros);
        tNfeItens &ni = NfeItens[n];
        if (tConfig::EstEmbalagemPorItem()) {
            ni.Un = it.un;
            ni.Ean = it.eanEmb;
        }
        // Bonus items take no tax fields from history or rule; they keep what fisco_AddNfeItem
        // gave them.
        if (bonificacao) continue;
        const TQuery &h = *historicos[k];
        const TQuery &r = *regras[k];
        // History only supplies starting values. They stay when the item has no fiscal rule, and
        // are replaced below when it has one.
        if (temHistorico[k]) {
            ni.Cst = txt(h, "cst");
            ni.AliqIcms = moeda(h, "aicms");
            ni.MvaSt = moeda(h, "mvast");
        }
        ni.CstIpi = temRegra[k] ? txt(r, "CSTIPI") : QString();
        if (!temRegra[k]) continue;
        ni.Cst = simples ? txt(r, "CSOSN") : txt(r, "CST");
        const QString cst = ni.Cst;
        if (simples) {
            // Codes outside this list get a zero rate here. For 101 and 201 the credit rate then
            // takes over when one is found, so 201 keeps AICMSSIMPLES only if that query is empty,
            // while 202 and 203 always keep it.
            ni.AliqIcms = em(QStringLiteral("201;202;203"), cst) ? moeda(r, "AICMSSIMPLES") : Currency(0);
            if (em(QStringLiteral("101;201"), cst)) {
                TQuery ps;
                at_AliquotaCreditoSimples(ps);
                if (!ps.IsEmpty()) ni.AliqIcms = moeda(ps, "aliqcredicms");
            }
        } else {
            if (em(QStringLiteral("000;010;020"), cst)) {
                ni.AliqIcms = moeda(r, "AICMS");
                ni.AliqFcp = moeda(r, "ALIQFCP");
            } else {
                ni.AliqIcms = Currency(0);
            }
            if (em(QStringLiteral("010;030;070"), cst)) ni.AliqFcpSt = moeda(r, "ALIQFCP");
            // Compares the last two digits and skips the first, so 051 and 151 both match. It runs
            // after the general rate choice because it must replace the zero set there.
            if (cst.mid(1, 2) == QLatin1String("51")) {
                ni.PercDiferimento = moeda(r, "PERCDIFERIMENTO");
                ni.AliqIcms = moeda(r, "AICMS");
                ni.AliqFcp = moeda(r, "ALIQFCP");
                ni.ReducaoBase = moeda(r, "REDUCAOBASECALCULO");
            }
        }
        // These codes carry no substitution margin, so one left over from history is cleared. For
        // the others a non-zero interstate margin wins: with MVASTINTER 45 and MVAST 40, a
        // customer in another state gets 45 and one in the same state gets 40.
        if (em(QStringLiteral("000;020;101;102"), cst))
            ni.MvaSt = Currency(0);
        else
            ni.MvaSt = !mesmaUf && !moeda(r, "MVASTINTER").isZero() ? moeda(r, "MVASTINTER") : moeda(r, "MVAST");
    }
    return true;
}

int GerarNfePedido(int codigo, bool interativo, Currency reducao)
{
    // Checked before anything is prepared, so asking again for an order that has its note returns
    // that note and creates no second one.
    const int vinculada = fisco_NfVinculada(codigo, QStringLiteral("V"));
    if (vinculada > 0) {
        if (interativo) MsgAlerta(QStringLiteral("Pedido de Venda já vinculado a Nota Fiscal."));
        return vinculada;
    }
    // Stands outside the try block, so an exception raised while preparing reaches the caller;
    // only those of the register step are held back.
    PreparaNfePedido(codigo, reducao);
    const tve_Venda &v = ve_Venda();
    const int codfil = v.cliente.codFilNf > 0 ? v.cliente.codFilNf : v.codFil;
    try {
        (g_registro ? g_registro : registroPadrao)(codigo, interativo, codfil);
    } catch (const EAbort &) {
    } catch (const std::exception &) {
    }
    // The register step returns nothing, and its exceptions are dropped, so the stored link is
    // what tells whether a note came out of it.
    return fisco_NfVinculada(codigo, QStringLiteral("V"));
}
