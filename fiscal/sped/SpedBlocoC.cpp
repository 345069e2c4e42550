// Blocks C and D of the run: the gathering of purchases, own notes, NFC-e,
// consumer notes, fiscal-printer reductions, utility bills and transport
// and communication documents of one establishment, and their lines.

// Record lines are concatenated with one allocation each.
#define QT_USE_QSTRINGBUILDER

#include "fiscal/sped/SpedGeracao.h"

#include "fiscal/sped/SpedComum.h"

#include "frame/core/Conversoes.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/Mensagens.h"

using namespace SpedComum;

namespace {

// The series field is not left empty: a blank series goes out as "0".
QString serie0(const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed(); }


} // namespace

// --- C100 ----------------------------------------------------------------------------------

void tSpedGeracao::pC100()
{
    // Gathers the documents of the current establishment from three sources: purchases, own notes
    // and NFC-e. Each loader fills the shared record returned by escritRegistro, and
    // IncDocumentoC100 turns it into a C100 before the next load replaces it, so the two calls
    // must stay paired.
    const t0140 &e = estabAtual();
    const QDateTime ini = inicioDia(p_.inicio), fim = fimDia(p_.fim);
    // SPED Fiscal takes third-party documents in every case, EFD-Contribuições only when
    // codIncTrib_ is 1.
    if (!p_.contribuicoes || codIncTrib_ == 1) {
        status(QStringLiteral("registro C100 - Documentos de Terceiros..."));
        tLinhasSql q;
        const int total = SQL_ConsultaLinhas(QStringLiteral("SELECT codigo, refcia FROM compra WHERE codfil = :f AND posicao = 'F' AND dtentrada "
                                                      "BETWEEN :i AND :t AND SUBSTR(refcia, 1, 2) IN ('01', '1B', '04', '55', 'NF') "
                                                      "ORDER BY dtentrada, SUBSTR(refcia, 4, 6)"),
                                       {{QStringLiteral("f"), e.COD_EST}, {QStringLiteral("i"), ini}, {QStringLiteral("t"), fim}}, q);
        for (int i = 1; i <= total; ++i) {
            const QString refcia = q.TextoAparado(i - 1, 1);
            progresso(QStringLiteral("Registro C100 (Terceiros) - ") + refcia + QStringLiteral(" - "), i, total);
            // A document that cannot be loaded stops the run, so it is not silently left out of
            // the file.
            if (!CarregaCompra(int(q.Inteiro(i - 1, 0))))
                Aviso(QStringLiteral("Falha ao acessar Escrituração do Documento de Compra ") + refcia + u'.' + u'\n' +
                      QStringLiteral("Não é possível continuar."));
            IncDocumentoC100();
        }
    }
    {
        status(QStringLiteral("registro C100 - Documentos emissão Própria..."));
        tLinhasSql q;
        // Model 02 is gathered by pC350 and model 65 by the NFC-e part below. COALESCE keeps notes
        // without a model: NULL NOT IN (...) is not true in SQL, and those rows would drop out.
        const int total = SQL_ConsultaLinhas(QStringLiteral("SELECT codigo, numero, modelo, nfe_sit FROM fc_nf WHERE codfil = :f AND "
                                                      "COALESCE(modelo, '') NOT IN ('02', '65') AND emissao BETWEEN :i AND :t AND "
                                                      "nfe_sit IN ('A', 'I', 'C', 'D') ORDER BY modelo, numero"),
                                       {{QStringLiteral("f"), e.COD_EST}, {QStringLiteral("i"), ini}, {QStringLiteral("t"), fim}}, q);
        for (int i = 1; i <= total; ++i) {
            const QString numero = n(q.Moeda(i - 1, 1).toInt());
            progresso(QStringLiteral("Registro C100 (Própria) - ") + numero + QStringLiteral(" - "), i, total);
            if (!CarregaNfe(int(q.Inteiro(i - 1, 0))))
                Aviso(QStringLiteral("Falha ao acessar Escrituração do Documento Fiscal Nº ") + numero + u'.' + u'\n' +
                      QStringLiteral("Não é possível continuar."));
            // Tested after the load because the operation comes from the loaded record. The note
            // skips IncDocumentoC100, so its person and items are not registered through it
            // either.
            if (p_.contribuicoes && escritRegistro().operacao == QLatin1String("E") && codIncTrib_ == 2) {
                // a cumulative firm's own entry note gives no C100: its returns feed F700
                if (GanchosSped().pF700_fEscrit) GanchosSped().pF700_fEscrit(*this);
                continue;
            }
            IncDocumentoC100();
        }
    }
    {
        status(QStringLiteral("registro C100 - NFC-e..."));
        TQuery s;
        // The procedure takes one series per call, so the distinct series are listed first; branch
        // and period are applied by its parameters, not by this query.
        SQL_Consulta(QStringLiteral("SELECT DISTINCT serie FROM eventos_nfce WHERE serie IS NOT NULL ORDER BY serie"), &s, 60);
        for (; !s.Eof(); s.Next()) {
            const int serie = s.Fields(0).AsInteger();
            tStoredProc sp;
            sp.SetProcedureName(QStringLiteral("usp_Sped_RegC100Nfce"));
            sp.SetParams({e.COD_EST, ini, fim, serie});
            sp.Open();
            TDataSet &d = sp.DataSet();
            const int total = d.RecordCount();
            for (int i = 1; !d.Eof(); d.Next(), ++i) {
                const QString numero = n(d.FieldByName(QStringLiteral("numero")).AsCurrency().toInt());
                progresso(QStringLiteral("Registro C100 (NFC-e) - [Serie-") + n(serie) + QStringLiteral("] ") + numero + QStringLiteral(" - "), i,
                          total);
                const int venda = d.FieldByName(QStringLiteral("codvnd")).AsInteger();
                // The jump still runs the loop's step, so the dataset advances and the progress
                // counter stays level with the rows.
                if (venda < 1) continue;
                // the establishment's branch goes to the gatherer; the session keeps its own
                if (!CarregaNfce(venda, false, e.COD_EST))
                    Aviso(QStringLiteral("Falha ao acessar Escrituração do NFC-e Nº ") + numero + u'.' + u'\n' + QStringLiteral("Codigo: ") +
                          n(venda) + u'.' + u'\n' + QStringLiteral("Não é possível continuar."));
                // A row with another mark has been loaded by now but gives no C100.
                const QString registro = d.FieldByName(QStringLiteral("registro")).AsString().trimmed();
                if (registro == QLatin1String("V") || registro == QLatin1String("C") || registro == QLatin1String("I"))
                    IncDocumentoC100();
            }
        }
    }
    // Done once, after the three sources, so that the list covers all of them.
    if (!escritListaErros().isEmpty()) gravaErros();
}

void tSpedGeracao::IncDocumentoC100()
{
    // Reads the record loaded last; nothing is passed in, so a load in between would change which
    // document is added.
    const tEscrit_Registro &r = escritRegistro();
    const QString modelo = r.especie.trimmed();
    const QString sit = r.situacao.trimmed();
    const bool m65 = modelo == QLatin1String("65"), m55 = modelo == QLatin1String("55");
    // An NF-e with one of these situations, like an NFC-e, registers no person and leaves COD_PART
    // empty. The test here and the one for COD_PART must agree, or a C100 would name a participant
    // that was not registered.
    const bool semPessoa = m55 && (sit == QLatin1String("C") || sit == QLatin1String("I") || sit == QLatin1String("D"));
    if (!m65 && !semPessoa) IncPessoa(r.resp.codigo);

    tC100 c;
    c.IND_OPER = r.operacao == QLatin1String("E") ? QStringLiteral("0") : QStringLiteral("1");
    c.IND_EMIT = r.tpEmissao == QLatin1String("P") ? QStringLiteral("0") : QStringLiteral("1");
    c.COD_PART = m65 || semPessoa ? QString() : digitos(r.resp.cpfcgc);
    c.COD_MOD = modelo;
    // The situation letter wins over the special regime: a cancelled note of a special-regime
    // issuer is still "02". The "08" belongs to SPED Fiscal alone and looks up the issuer's CNPJ,
    // which is the 14 digits after the first six of the access key.
    if (sit == QLatin1String("I")) c.COD_SIT = QStringLiteral("05");
    else if (sit == QLatin1String("C")) c.COD_SIT = QStringLiteral("02");
    else if (sit == QLatin1String("D")) c.COD_SIT = QStringLiteral("04");
    else if (!p_.contribuicoes && regimeEspecial_.contains(r.chave.mid(6, 14))) c.COD_SIT = QStringLiteral("08");
    else c.COD_SIT = QStringLiteral("00");
    c.SER = r.serie.trimmed();
    c.NUM_DOC = r.numero;
    c.CHV_NFE = r.chave.trimmed();
    c.DT_DOC = r.dtEmissao.date();
    c.DT_E_S = r.dtEntrada.date();
    c.VL_DOC = r.vContabil;
    // The start of the period decides, not the date of the document: a period starting on
    // 01/07/2012 writes "2", one starting on 01/06/2012 writes "9".
    c.IND_PGTO = p_.inicio >= QDate(2012, 7, 1) ? QStringLiteral("2") : QStringLiteral("9");
    c.VL_DESC = r.vDesc;
    c.VL_MERC = r.vProd;
    // Derived from the amount alone: freight above zero gives "1", otherwise "9".
    c.IND_FRT = r.vFrete > Currency() ? QStringLiteral("1") : QStringLiteral("9");
    c.VL_FRT = r.vFrete;
    c.VL_SEG = r.vSeguro;
    // The ST amount is carried inside the other expenses: 10,00 of expenses and 4,00 of ST give
    // 14,00.
    c.VL_OUT_DA = r.vOutras + r.vSt;
    c.VL_BC_ICMS = r.vBcIcms;
    c.VL_ICMS = r.vIcms;
    c.VL_IPI = r.vIpi;
    c.VL_PIS = r.vPis;
    c.VL_COFINS = r.vCofins;
    // These are written as a bare header, so their items are neither copied nor registered. The
    // return comes after the move, and c must not be used past it.
    if (m55 && (sit == QLatin1String("C") || sit == QLatin1String("I"))) {
        estabAtual().lC100.append(std::move(c));
        return;
    }
    // The same condition that decides in sC100Documento whether C170 lines are written, turned
    // round. Keep the two in step: a C170 needs its product registered, and products of documents
    // without C170 are not registered from here.
    const bool listaItens = !m65 && !(!p_.contribuicoes && m55 && c.IND_EMIT == QLatin1String("0"));
    c.c170.reserve(r.itens.size());
    for (const tEscrit_Itens &it : r.itens) {
        if (listaItens) IncItem(it.codprod);
        tC170 i;
        i.NUM_ITEM = it.seq;
        i.COD_ITEM = it.codprod;
        i.QTD = it.quant;
        // The unit is not left empty: blank becomes "UN", and other texts lose any bar they hold.
        i.UNID = it.un.trimmed().isEmpty() ? QStringLiteral("UN") : tSpedArquivo::fStr(it.un);
        // Rounded per item, before any sum: 3 units at 0,333 make 0,999 and the item is worth
        // 1,00.
        i.VL_ITEM = (it.quant * it.unitario).rounded(2);
        i.VL_DESC = it.desconto;
        i.CST_ICMS = it.cst;
        i.CFOP = it.cfop;
        i.VL_BC_ICMS = it.bicms;
        i.ALIQ_ICMS = it.aicms;
        i.VL_ICMS = it.vicms;
        i.VL_IPI = it.vipi;
        i.CST_PIS = cst2(it.cstPis);
        i.VL_BC_PIS = it.bcPis;
        i.ALIQ_PIS = it.aliqPis;
        i.VL_PIS = it.vPis;
        i.CST_COFINS = cst2(it.cstCofins);
        i.VL_BC_COFINS = it.bcCofins;
        i.ALIQ_COFINS = it.aliqCofins;
        i.VL_COFINS = it.vCofins;
        // An item with account 0 gives an empty field rather than the digit "0".
        i.COD_CTA = it.codPlanoConta ? n(it.codPlanoConta) : QString();
        // the whole item only feeds the PIS/COFINS apuration
        if (p_.contribuicoes) i.item = it;

        // an NFC-e's items are consolidated by CFOP, CST and rate (C175);
        // the other documents' by CFOP, ICMS CST and rate only in SPED
        // Fiscal (C190)
        if (m65) {
            const QString cstPis = cst2(it.cstPis);
            // Returns the line that matches the key, or the one built by the second function when
            // there is none. The first item of a line therefore fixes its account and nature, and
            // later items only add amounts.
            tC175 &l = linha(
                c.c175, [&](const tC175 &x) { return x.CFOP == it.cfop && x.CST_PIS == cstPis && x.ALIQ_PIS == it.aliqPis; },
                [&] {
                    tC175 x;
                    x.CFOP = it.cfop;
                    x.CST_PIS = cstPis;
                    x.ALIQ_PIS = it.aliqPis;
                    x.CST_COFINS = cst2(it.cstCofins);
                    x.ALIQ_COFINS = it.aliqCofins;
                    x.COD_CTA = i.COD_CTA;
                    x.naturezaPis = it.naturezaPis;
                    return x;
                });
            // Lists each product without a nature once per line, however many items repeat it.
            if (it.naturezaPis.trimmed().isEmpty() && !l.semNatureza.contains(it.codprod)) l.semNatureza << it.codprod;
            l.VL_OPR += i.VL_ITEM;
            l.VL_DESC += i.VL_DESC;
            l.VL_BC_PIS += i.VL_BC_PIS;
            l.VL_BC_COFINS += i.VL_BC_COFINS;
            // Worked out again from the summed base after each item instead of adding the items'
            // own taxes: bases of 100,00 and 50,00 at 1,65% give the tax on 150,00, without adding
            // up the rounding of each item.
            l.VL_PIS = percentual(l.VL_BC_PIS, l.ALIQ_PIS);
            l.VL_COFINS = percentual(l.VL_BC_COFINS, l.ALIQ_COFINS);
        }

        if (!p_.contribuicoes) {
            // Built for own NF-e too, which write no C170 in SPED Fiscal, so the items are walked
            // even when they will not be listed.
            tC190 &a = linha(
                c.c190, [&](const tC190 &x) { return x.CFOP == it.cfop && x.CST_ICMS == it.cst && x.ALIQ_ICMS == it.aicms; },
                [&] {
                    tC190 x;
                    x.CST_ICMS = it.cst;
                    x.CFOP = it.cfop;
                    x.ALIQ_ICMS = it.aicms;
                    return x;
                });
            // Takes the item's total, while the C175 above adds quantity times price and keeps the
            // discount apart.
            a.VL_OPR += it.vTotal;
            a.VL_BC_ICMS += it.bicms;
            a.VL_IPI += it.vipi;
            a.VL_ICMS = percentual(a.VL_BC_ICMS, a.ALIQ_ICMS);
        }
        // Moved last, because the consolidation above still reads i.
        c.c170.append(std::move(i));
    }
    if (m65) {
        // The header amounts of an NFC-e are replaced by the sums of its C175 lines, so that
        // header and lines agree to the cent.
        c.VL_PIS = c.VL_COFINS = Currency();
        for (const tC175 &l : c.c175) {
            c.VL_PIS += l.VL_PIS;
            c.VL_COFINS += l.VL_COFINS;
        }
    }
    estabAtual().lC100.append(std::move(c));
}

void tSpedGeracao::sC000()
{
    bool tem = false;
    // C001 comes before the establishments' data, so all of them are asked first: one with data is
    // enough for "0", and "1" says the block is empty.
    for (const t0140 &e : estab_) tem = tem || e.TemDadosBlocoC();
    w(QStringLiteral("C001|") + (tem ? u'0' : u'1') + u'|');
    for (int i = 0; i < estab_.size(); ++i) {
        if (!estab_[i].TemDadosBlocoC()) continue;
        // The writers below take no establishment; they read estabAtual, which follows this index,
        // so it has to be set before they run.
        atual_ = i;
        if (p_.contribuicoes) w(QStringLiteral("C010|") + estab_[i].CNPJ + QStringLiteral("|2|"));
        sC100();
        sC350();
        sC400();
        sC500();
    }
    // Back to the first establishment, so that later code does not start on the last one visited.
    atual_ = 0;
}

void tSpedGeracao::sC100()
{
    // Documents go out in the order they were gathered: third-party, own, then NFC-e.
    for (const tC100 &c : estabAtual().lC100) sC100Documento(c);
}

void tSpedGeracao::sC100Documento(const tC100 &c)
{
    // The first eight of the 29 fields of C100, common to all situations.
    const QString cab = QStringLiteral("C100|") + c.IND_OPER + u'|' + c.IND_EMIT + u'|' + c.COD_PART + u'|' + c.COD_MOD + u'|' + c.COD_SIT +
                        u'|' + serie0(c.SER) + u'|' + n(c.NUM_DOC);
    if (c.COD_SIT == QLatin1String("05")) {
        // No key and no amounts: 21 bars lead to the empty fields 9 to 29 and the last one closes
        // the record.
        w(cab + QString(22, u'|'));
        return;
    }
    if (c.COD_SIT == QLatin1String("02") || c.COD_SIT == QLatin1String("04")) {
        // The access key is the ninth field, so one bar fewer than above completes the 29.
        w(cab + u'|' + c.CHV_NFE + QString(21, u'|'));
        return;
    }
    const bool m65 = c.COD_MOD == QLatin1String("65");
    const bool semPisCofins = m65 && !p_.contribuicoes;
    QString cabecalho = cab + u'|' + c.CHV_NFE + u'|' + fd(c.DT_DOC) + u'|' + fd(c.DT_E_S) + u'|' + v2(c.VL_DOC) + u'|' + c.IND_PGTO + u'|' +
                        v2(c.VL_DESC) + u'|' + v2(c.VL_ABAT_NT) + u'|' + v2(c.VL_MERC) + u'|' + c.IND_FRT + u'|' + v2(c.VL_FRT) + u'|' +
                        v2(c.VL_SEG) + u'|' + v2(c.VL_OUT_DA) + u'|' + v2(c.VL_BC_ICMS) + u'|' + v2(c.VL_ICMS) + u'|';
    // an NFC-e leaves the ST, IPI and PIS/COFINS ST fields empty, and its
    // PIS and COFINS too in SPED Fiscal
    if (!m65)
        cabecalho += v2(c.VL_BC_ICMS_ST) + u'|' + v2(c.VL_ICMS_ST) + u'|' + v2(c.VL_IPI) + u'|' + v2(c.VL_PIS) + u'|' + v2(c.VL_COFINS) + u'|' +
                     v2(c.VL_PIS_ST) + u'|' + v2(c.VL_COFINS_ST) + u'|';
    else if (semPisCofins)
        cabecalho += QStringLiteral("|||||||");
    else
        cabecalho += QStringLiteral("|||") + v2(c.VL_PIS) + u'|' + v2(c.VL_COFINS) + QStringLiteral("|||");
    w(cabecalho);
    // C170 is left out for an NFC-e and, in SPED Fiscal, for an NF-e of the firm's own issue;
    // those are detailed by C175 or C190 alone.
    const bool c170 = !m65 && (p_.contribuicoes || c.COD_MOD != QLatin1String("55") || c.IND_EMIT != QLatin1String("0"));
    if (c170) {
        // Judged by the year in which the period ends. The line keeps its number of fields: twelve
        // empty ones stand for the six of PIS and six of COFINS, and the account follows.
        const bool semPis = p_.fim.year() < 2012;
        // VL_ABAT_NT closes the SPED Fiscal item from layout 013
        const bool abatimento = !p_.contribuicoes && codVer_ >= QLatin1String("013");
        const Currency zero;
        for (const tC170 &i : c.c170) {
            // The quantity goes out with five decimals and the product's complementary description
            // empty. The ST amounts and the IPI base and rate are written as zero, not taken from
            // the item.
            QString l = QStringLiteral("C170|") + n(i.NUM_ITEM) + u'|' + n(i.COD_ITEM) + QStringLiteral("||") + ValorSped{i.QTD, 5} + u'|' +
                        i.UNID + u'|' + v2(i.VL_ITEM) + u'|' + v2(i.VL_DESC) + QStringLiteral("|0|") + i.CST_ICMS + u'|' + n(i.CFOP) +
                        QStringLiteral("||") + v2(i.VL_BC_ICMS) + u'|' + v2(i.ALIQ_ICMS) + u'|' + v2(i.VL_ICMS) + u'|' + v2(zero) + u'|' +
                        v2(zero) + u'|' + v2(zero) + QStringLiteral("||||") + v2(zero) + u'|' + v2(zero) + u'|' + v2(i.VL_IPI) + u'|';
            // before 2012 the PIS and COFINS fields stay empty
            if (semPis)
                l += QStringLiteral("||||||||||||") + i.COD_CTA + u'|';
            else
                l += i.CST_PIS + u'|' + v2(i.VL_BC_PIS) + u'|' + v4(i.ALIQ_PIS) + QStringLiteral("|||") + v2(i.VL_PIS) + u'|' + i.CST_COFINS +
                     u'|' + v2(i.VL_BC_COFINS) + u'|' + v4(i.ALIQ_COFINS) + QStringLiteral("|||") + v2(i.VL_COFINS) + u'|' + i.COD_CTA + u'|';
            if (abatimento) l += v2(zero) + u'|';
            w(l);
        }
    }
    // Written right after its C100, since a child record belongs to the last parent above it in
    // the file.
    if (p_.contribuicoes && m65)
        for (const tC175 &l : c.c175)
            w(QStringLiteral("C175|") + n(l.CFOP) + u'|' + v2(l.VL_OPR) + u'|' + v2(l.VL_DESC) + u'|' + l.CST_PIS + u'|' + v2(l.VL_BC_PIS) + u'|' +
              v4(l.ALIQ_PIS) + QStringLiteral("|||") + v2(l.VL_PIS) + u'|' + l.CST_COFINS + u'|' + v2(l.VL_BC_COFINS) + u'|' +
              v4(l.ALIQ_COFINS) + QStringLiteral("|||") + v2(l.VL_COFINS) + u'|' + l.COD_CTA + u'|' + l.INFO_COMPL + u'|');
    // The same condition under which IncDocumentoC100 fills the list.
    if (!p_.contribuicoes)
        for (const tC190 &a : c.c190)
            w(QStringLiteral("C190|") + a.CST_ICMS + u'|' + n(a.CFOP) + u'|' + v2(a.ALIQ_ICMS) + u'|' + v2(a.VL_OPR) + u'|' + v2(a.VL_BC_ICMS) +
              u'|' + v2(a.VL_ICMS) + u'|' + v2(a.VL_BC_ICMS_ST) + u'|' + v2(a.VL_ICMS_ST) + u'|' + v2(a.VL_RED_BC) + u'|' + v2(a.VL_IPI) +
              u'|' + a.COD_OBS + u'|');
}

void tSpedGeracao::sC990()
{
    // The count includes this line, so it must be the last of block C: a block holding just C001
    // writes C990 with 2.
    w(QStringLiteral("C990|") + QString::number(arquivo_.contadorBloco(u'C') + 1));
}

// --- C350 / C380 ----------------------------------------------------------------------------

void tSpedGeracao::pC350()
{
    // Gathers the model 02 notes one by one with their items and ICMS totals. pC380 then sums them
    // up for EFD-Contribuições, so it has to run after this.
    t0140 &e = estabAtual();
    status(QStringLiteral("Verificando registros Nota Fiscal a Consumidor..."));
    TQuery q;
    const int total = SQL_Consulta(QStringLiteral("SELECT codigo, numero FROM fc_nf WHERE operacao = 'SA' AND modelo = '02' AND codfil = :f "
                                                  "AND emissao BETWEEN :i AND :t AND posicao = 'F' ORDER BY numero"),
                                   {{QStringLiteral("f"), e.COD_EST}, {QStringLiteral("i"), inicioDia(p_.inicio)},
                                    {QStringLiteral("t"), fimDia(p_.fim)}},
                                   &q, 60);
    for (int i = 1; !q.Eof(); q.Next(), ++i) {
        const QString numero = n(q.Fields(1).AsCurrency().toInt());
        // Computed in 64 bits so that the product cannot overflow, and the divisor is kept at 1 or
        // more. Note 3 of 8 shows 37%.
        status(QStringLiteral("Registro C350 - Número ") + numero + QStringLiteral(" - ") + n(qint64(i) * 100 / qMax(total, 1)) +
                   QStringLiteral("% Concluído..."),
               true);
        if (!CarregaNfe(q.Fields(0).AsInteger()))
            Aviso(QStringLiteral("Não foi possível Escriturar Modelo 02 nº ") + numero + u'.');
        const tEscrit_Registro &r = escritRegistro();
        tC350 c;
        c.SER = r.serie.trimmed();
        c.NUM_DOC = r.numero;
        c.DT_DOC = r.dtEntrada.date();
        c.CNPJ_CPF = digitos(r.resp.cpfcgc);
        c.VL_MERC = r.vProd;
        c.VL_DOC = r.vContabil;
        c.VL_DESC = r.vDesc;
        c.VL_PIS = r.vPis;
        c.VL_COFINS = r.vCofins;
        for (const tEscrit_Itens &it : r.itens) {
            IncItem(it.codprod);
            tC370 i;
            i.NUM_ITEM = it.seq;
            i.COD_ITEM = it.codprod;
            i.QTD = it.quant;
            i.UNID = it.un.trimmed().isEmpty() ? QStringLiteral("UN") : tSpedArquivo::fStr(it.un);
            i.VL_ITEM = (it.unitario * it.quant).rounded(2);
            i.VL_DESC = it.desconto;
            // The whole item is kept because pC380 takes the PIS and COFINS CST, rates and bases
            // from it.
            i.item = it;
            // One line per ICMS CST, CFOP and rate within the note; the tax is worked out from the
            // summed base.
            tC390 &a = linha(
                c.c390, [&](const tC390 &x) { return x.CST_ICMS == it.cst && x.CFOP == it.cfop && x.ALIQ_ICMS == it.aicms; },
                [&] {
                    tC390 x;
                    x.CST_ICMS = it.cst;
                    x.CFOP = it.cfop;
                    x.ALIQ_ICMS = it.aicms;
                    return x;
                });
            // Net of the discount, with the charges added: an item of 100,00 with 10,00 of
            // discount and 5,00 of freight adds 95,00.
            a.VL_OPR += i.VL_ITEM - i.VL_DESC + it.vst + it.frete + it.seguro + it.outros + it.vipi;
            a.VL_BC_ICMS += it.bicms;
            a.VL_ICMS = percentual(a.VL_BC_ICMS, a.ALIQ_ICMS);
            c.c370.append(std::move(i));
        }
        e.lC350.append(std::move(c));
    }
}

void tSpedGeracao::pC380()
{
    t0140 &e = estabAtual();
    // Without notes no summary is created, and its absence is what makes sC350 write no C380.
    if (e.lC350.isEmpty()) return;
    if (!e.c380) {
        e.c380.emplace();
        // The dates start reversed, so that the first note sets both. In a period from 1 to 31, a
        // note of the 10th gives min(31, 10) and max(1, 10), both 10.
        e.c380->DT_DOC_INI = p_.fim;
        e.c380->DT_DOC_FIN = p_.inicio;
    }
    // A summary that already exists is added to, not restarted: a second call for the same
    // establishment would count its notes twice.
    tC380 &c = *e.c380;
    // One line per CST, product and rate. PIS and COFINS share the routine and the line type
    // because their lines differ just in the values given.
    auto acumula = [](QVector<tC381> &lista, const QString &cst, int item, Currency aliq, Currency vlItem, Currency base) {
        tC381 &l = linha(
            lista, [&](const tC381 &x) { return x.CST == cst && x.COD_ITEM == item && x.ALIQ == aliq; },
            [&] {
                tC381 x;
                x.CST = cst;
                x.COD_ITEM = item;
                x.ALIQ = aliq;
                return x;
            });
        l.VL_ITEM += vlItem;
        l.VL_BC += base;
        l.VL = percentual(l.VL_BC, l.ALIQ);
    };
    for (const tC350 &nota : e.lC350) {
        c.DT_DOC_INI = qMin(c.DT_DOC_INI, nota.DT_DOC);
        c.DT_DOC_FIN = qMax(c.DT_DOC_FIN, nota.DT_DOC);
        c.NUM_DOC_INI = qMin(c.NUM_DOC_INI, nota.NUM_DOC);
        c.NUM_DOC_FIN = qMax(c.NUM_DOC_FIN, nota.NUM_DOC);
        c.VL_DOC += nota.VL_DOC;
        for (const tC370 &i : nota.c370) {
            // Each item enters both lists, with its full value in each; they are two views of the
            // same sales and must not be added together.
            acumula(c.c381, cst2(i.item.cstPis), i.COD_ITEM, i.item.aliqPis, i.VL_ITEM, i.item.bcPis);
            acumula(c.c385, cst2(i.item.cstCofins), i.COD_ITEM, i.item.aliqCofins, i.VL_ITEM, i.item.bcCofins);
        }
    }
}

void tSpedGeracao::sC350()
{
    const t0140 &e = estabAtual();
    if (e.lC350.isEmpty() && !e.c380) return;
    status(QStringLiteral("Aguarde, escriturando C350..."));
    // EFD-Contribuições gets the period's summary with its C381 and C385 lines; SPED Fiscal gets
    // the notes one by one, from the same gathered data.
    if (p_.contribuicoes) {
        if (!e.c380) return;
        const tC380 &c = *e.c380;
        w(QStringLiteral("C380|") + c.COD_MOD + u'|' + fd(c.DT_DOC_INI) + u'|' + fd(c.DT_DOC_FIN) + u'|' + n(c.NUM_DOC_INI) + u'|' +
          n(c.NUM_DOC_FIN) + u'|' + v2(c.VL_DOC) + u'|' + v2(c.VL_DOC_CANC) + u'|');
        // Leaves the field empty for zero or less instead of writing "0,00"; used for bases, rates
        // and quantities, while the item value and the tax are written even when zero.
        auto se = [](Currency v, int casas) { return v > Currency() ? tSpedArquivo::fValor(v, casas) : QString(); };
        auto escreve = [&](const char *id, const QVector<tC381> &lista) {
            for (const tC381 &l : lista)
                w(QLatin1String(id) + u'|' + l.CST + u'|' + n(l.COD_ITEM) + u'|' + v2(l.VL_ITEM) + u'|' + se(l.VL_BC, 2) + u'|' + se(l.ALIQ, 4) +
                  u'|' + se(l.QUANT_BC, 3) + u'|' + se(l.ALIQ_QUANT, 4) + u'|' + v2(l.VL) + u'|' + l.COD_CTA + u'|');
        };
        escreve("C381", c.c381);
        escreve("C385", c.c385);
        return;
    }
    // Each note is followed by its own items and then its ICMS totals, as the file links these
    // lines to their note by position alone.
    for (const tC350 &c : e.lC350) {
        w(QStringLiteral("C350|") + serie0(c.SER) + u'|' + c.SUB_SER + u'|' + n(c.NUM_DOC) + u'|' + fd(c.DT_DOC) + u'|' + c.CNPJ_CPF + u'|' +
          v2(c.VL_MERC) + u'|' + v2(c.VL_DOC) + u'|' + v2(c.VL_DESC) + u'|' + v2(c.VL_PIS) + u'|' + v2(c.VL_COFINS) + u'|' + c.COD_CTA + u'|');
        for (const tC370 &i : c.c370)
            w(QStringLiteral("C370|") + n(i.NUM_ITEM) + u'|' + n(i.COD_ITEM) + u'|' + tSpedArquivo::fValor(i.QTD, 3) + u'|' + i.UNID + u'|' +
              v2(i.VL_ITEM) + u'|' + v2(i.VL_DESC) + u'|');
        for (const tC390 &a : c.c390)
            wAnaliticoIcms("C390", a);
    }
}
