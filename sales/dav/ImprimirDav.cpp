/*
 * Prints a DAV in the format chosen by OpPrintDav. ImprimirDav sends mode 4 to the label layouts
 * (emitePersonalizado); for the standard pages it opens one query, lets the user pick the format
 * when the setting names none, and calls relatA4 or relatA5. Both pages run through relat, which
 * fills the page texts, sends the page out and then marks the DAV emitted. The session's preview
 * switch is shared state: callers set it beforehand, the routines here read it, and it is on again
 * when ImprimirDav ends.
 */
#include "sales/dav/ImprimirDav.h"

#include "sales/documento/DadosDav.h"

#include "sales/dav/UnitRelatDav.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/forms/Escolhas.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "registers/labels/Etiq.h"

namespace {

// Every print routine leaves the preview switch on.
struct PreviewLigadoAoFim
{
    // A destructor does the reset, so it happens on each return of ImprimirDav and also when an
    // exception leaves it.
    ~PreviewLigadoAoFim() { SessaoAtual().previewImpressao = true; }
};

// Pads with zeros to ten digits: 123 gives "0000000123". A longer number is not cut.
QString dezDigitos(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

QString campo(const TQuery &q, const char *nome) { return q.FieldByName(QLatin1String(nome)).AsString().trimmed(); }

// The label of the customer's document: a CNPJ text (18 characters with its
// mask) or a CPF.
void documento(TFormRelatDav &f, const TQuery &q)
{
    const QString cpf = campo(q, "CPF");
    // The length decides, not a type column: "00.000.000/0000-00" has 18 characters, a masked CPF
    // 14. A CNPJ stored without its mask would therefore be labelled CPF.
    const bool cnpj = cpf.size() == 18;
    f.lblDocumento = cnpj ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ");
    f.getDocumento = cpf + QStringLiteral("     ") + (cnpj ? QStringLiteral("INSC.ESTADUAL: ") : QStringLiteral("RG: ")) +
                     campo(q, "InscEstRG");
}

// Copies the header values from the first row into the page's texts. Each row of the print query
// repeats the header, so one row is enough; the item columns are left to the report, which holds
// the same query.
void preenche(TFormRelatDav &f, TQuery &q, int copias)
{
    q.First();
    // The title of the report class stays when the DAV has no operation or the operation has no
    // name.
    if (q.FieldByName(QStringLiteral("davop")).AsInteger() > 0 && !campo(q, "davop_nome").isEmpty())
        f.lblTitulo = QStringLiteral("DOCUMENTO AUXILIAR DE VENDA - ") + campo(q, "davop_nome");
    f.lblNumero = QStringLiteral("Nº DO DOCUMENTO: ") + dezDigitos(q.FieldByName(QStringLiteral("codigo")).AsInteger());
    f.getCondicao = campo(q, "condicao") == QLatin1String("P") ? QStringLiteral("A PRAZO") : QStringLiteral("A VISTA");
    f.getEmissao = q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    const int vendedor = q.FieldByName(QStringLiteral("vendor")).AsInteger();
    f.vendedorVisivel = vendedor > 0;
    f.getVendedor = vendedor > 0 ? QString::number(vendedor) + QStringLiteral(".") + campo(q, "vendorNome") : QString();
    f.getNome = QStringLiteral("%1").arg(q.FieldByName(QStringLiteral("resp")).AsInteger(), 6, 10, QLatin1Char('0')) +
                QStringLiteral(".") + campo(q, "NomeCli");
    // The A5 page gets the whole address in one text; the A4 page spreads it over separate texts
    // and adds the contact data.
    if (f.A5()) {
        f.getEndereco = QStringLiteral("Endereço: ") + campo(q, "endereco") + QStringLiteral(" - ") + campo(q, "bairro") +
                        QStringLiteral(" - ") + campo(q, "cidade") + QStringLiteral("/") + campo(q, "uf");
    } else {
        f.getEndereco = campo(q, "endereco") + QStringLiteral(" - ") + campo(q, "bairro");
        f.getCep = campo(q, "cep") + QStringLiteral("   CIDADE: ") + campo(q, "cidade") + QStringLiteral("   ESTADO: ") +
                   campo(q, "uf");
        f.getFone = (campo(q, "fone1") + QStringLiteral("  ") + campo(q, "fone2") + QStringLiteral("  ") + campo(q, "fax")).trimmed();
        f.getEmail = campo(q, "email").toLower();
    }
    documento(f, q);
    f.memObs = q.FieldByName(QStringLiteral("obs")).AsString().trimmed();
    const Currency da = q.FieldByName(QStringLiteral("descacres")).AsCurrency();
    // a discount keeps its sign on the page, as the header stores it
    if (da > Currency(0)) f.getAcrescimo = CurrToStr2(da);
    else f.getDesconto = CurrToStr2(da);
    f.getTotal = CurrToStr2(q.FieldByName(QStringLiteral("total")).AsCurrency());
    // With one copy the report class keeps its own copies value; relat passes f.copias on, not the
    // parameter.
    if (copias > 1) f.copias = copias;
}

// Preview (which counts as output) or straight to the printer.
bool sai(const RelDocumento &doc, const QString &chave, int copias)
{
    if (SessaoAtual().previewImpressao) {
        // The preview reports no result, so opening it counts as output and the caller marks the
        // DAV emitted. Only the direct print can return false here.
        VisualizaRelatorio(doc, chave);
        return true;
    }
    return ImprimeRelatorio(doc, chave, false, std::max(1, copias));
}

// Common path of both page sizes; F is the report class and chave the key handed to the preview or
// printer routine. The order matters: the mark comes last, so a print that returns false leaves
// the DAV's position untouched.
template <class F> bool relat(int codigo, TQuery &q, int copias, const QString &chave)
{
    F f(q);
    preenche(f, q, copias);
    if (!sai(f.Gera(), chave, f.copias)) return false;
    AtuPosicaoEmitido(codigo);
    return true;
}

// The text starts with AND because it is appended to a condition that already exists, an ON clause
// in one query and a WHERE clause in the other. A null flag counts as not blocked through the
// COALESCE.
QString filtroBloqueio(bool oculta, const QString &alias)
{
    return oculta ? QStringLiteral(" AND COALESCE(%1.flagbloqpreview, '0') <> '1'").arg(alias) : QString();
}

// Finds the layout in two steps: first the one tied to the DAV's operation, then, when there is
// none, the layouts of table 'D' in general. Returns false only when no layout exists or the user
// leaves the choice.
bool emitePersonalizado(int codigo, bool ocultaBloqueados, int copias)
{
    MsgStatusEscopo fecha(QStringLiteral("Aguarde a emissão do DAV..."));
    TQuery q;
    // The block filter belongs to the join of etiq_cad, before the WHERE. A blocked layout then
    // gives a null code and leads to the general list, instead of removing the DAV's row.
    SQL_Consulta(QStringLiteral("SELECT e.codigo FROM davpre d LEFT JOIN davop p ON p.codigo = d.davop "
                                "LEFT JOIN etiq_cad e ON e.codigo = p.codrelat AND e.tabela = 'D'") +
                     filtroBloqueio(ocultaBloqueados, QStringLiteral("e")) + QStringLiteral(" WHERE d.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    int layout = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("codigo")).AsInteger();
    if (layout <= 0) {
        TQuery l;
        SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM etiq_cad WHERE tabela = 'D'") +
                         filtroBloqueio(ocultaBloqueados, QStringLiteral("etiq_cad")) + QStringLiteral(" ORDER BY codigo"),
                     &l, 60);
        if (l.IsEmpty()) {
            MsgStatus();
            MsgInformacao(QStringLiteral("Está configurado a opção para emissão personalizada do DAV.\nNo entanto não foi "
                                         "encontrato registro no Banco de Dados.\n\nPara resolver o problema: \n   - "
                                         "Desative a opção de personalização no Config, ou \n   - Contate suporte técnico "
                                         "e solicite a manutenção."));
            return false;
        }
        // A single layout is taken without asking. With several, the list is shown over l itself,
        // and the code is then read from the row on which l stands.
        if (l.RecordCount() > 1) {
            l.FieldByName(QStringLiteral("codigo")).SetDisplayLabel(QStringLiteral("Código"));
            l.FieldByName(QStringLiteral("nome")).SetDisplayLabel(QStringLiteral("Descrição"));
            MsgStatus();
            if (!SQL_ExibeConsulta(l, QStringLiteral("Selecione uma opção para emissão do DAV"))) return false;
        }
        layout = l.FieldByName(QStringLiteral("codigo")).AsInteger();
    }
    // Etiq_Emite gets the record, the preview choice and the copies through these globals, so they
    // must be set before the call. Etiq_SemVisualizacao is the reverse of the session's preview
    // switch.
    Etiq_ListaRegistros = QStringList{QString::number(codigo)};
    Etiq_SemVisualizacao = !SessaoAtual().previewImpressao;
    Etiq_Copias = copias;
    Etiq_Emite(layout, QStringLiteral("D"), 0, 0);
    AtuPosicaoEmitido(codigo);
    return true;
}

} // namespace

int ViasDav()
{
    bool ok = false;
    // Text that is not a number, an empty one included, leaves ok false; zero and negative numbers
    // are caught by the second test.
    const int vias = SQL_FlagDB(QStringLiteral("VIASDAV")).trimmed().toInt(&ok);
    return ok && vias > 0 ? vias : 1;
}

// The parameter is the key davpre.codigo, but the result column named codigo holds r.codoff, the
// number printed on the page. Code that reads this query must not use that column as a key.
void AbreConsultaImpressaoDav(int codigo, TQuery &q)
{
    // Pieces of the item's printed name, joined by Dialeto::concatena for the database in use.
    // Grade, colour and lot enter only when their settings are on; the last piece tags a cancelled
    // item.
    QStringList nome{QStringLiteral("e.nome"),
                     QStringLiteral("CASE WHEN i.embalagem > 0 THEN ' - ' || COALESCE(emb.nome, '') ELSE '' END")};
    if (tConfig::Est_GradeCor())
        nome << QStringLiteral("' ['") << QStringLiteral("g.nome") << QStringLiteral("'/'") << QStringLiteral("cor.nome")
             << QStringLiteral("']'");
    if (tConfig::EST_LOTE())
        nome << QStringLiteral("CASE WHEN i.lote > 0 THEN ' [ ' || COALESCE(lt.nome, '') || ' ]' ELSE '' END");
    nome << QStringLiteral("CASE WHEN i.posicao = 'C' THEN ' [Cancelado]' ELSE '' END");
    // The inner join of items and header means a DAV without items gives no rows, which
    // ImprimirDav reports as not found; the other joins are LEFT so that missing registers do not
    // drop an item. An item of 3 x 2.50 with descacres -0.50 gives DESCITEM 0.50, ACRESITEM 0 and
    // SUBTOTAL 7.00. A cancelled item still has its row and its SUBTOTAL, but its FATORTOT is 0.
    const QString sql =
        QStringLiteral("SELECT r.codoff AS codigo, r.emissao, r.resp, r.obs, r.vendor, r.descacres, r.total, r.condicao, "
                       "c.nome AS NomeCli, c.cpfcgc AS CPF, c.inscestrg AS InscEstRG, c.fone1, c.fone2, c.fax, c.email, "
                       "c.bairro, c.cep, ") +
        Dialeto::concatena({QStringLiteral("c.endereco"), QStringLiteral("CAST(c.numero AS VARCHAR(6))"), QStringLiteral("c.complem")}) +
        QStringLiteral(" AS endereco, m.nome AS cidade, m.uf, v.nome AS vendorNome, r.davop, t.nome AS davop_nome, "
                       "i.seq, i.codprod, e.un, i.quant, i.unitario, ") +
        Dialeto::concatena(nome) +
        QStringLiteral(" AS nomeItem, CASE WHEN i.posicao = 'C' THEN ' \"cancelado\"' ELSE '' END AS PosicItem, "
                       "CASE WHEN i.descacres < 0 THEN -i.descacres ELSE 0 END AS DESCITEM, "
                       "CASE WHEN i.descacres > 0 THEN i.descacres ELSE 0 END AS ACRESITEM, "
                       "ROUND(i.quant * i.unitario, 2) + i.descacres AS SUBTOTAL, "
                       "CASE WHEN i.posicao = 'C' THEN 0 ELSE 1 END AS FATORTOT, "
                       "fil.nome AS NomeFil, fil.fantasia AS fantasiafil, fil.endereco AS enderecoFil, "
                       "fil.numero AS numeroFil, fil.bairro AS bairroFil, fil.complem AS ComptoFil, fil.cep AS cepFil, "
                       "citfil.nome AS cidadeFil, citfil.uf AS ufFil, fil.fone AS fonefil, fil.fax AS faxfil, "
                       "fil.email AS emailfil, fil.cnpj AS cnpjfil, fil.inscest AS inscestfil "
                       "FROM davpre_i i INNER JOIN davpre r ON r.codigo = i.codigo "
                       "LEFT JOIN davop t ON t.codigo = r.davop "
                       "LEFT JOIN filiais fil ON fil.codigo = r.codfil LEFT JOIN cidades citfil ON citfil.codigo = fil.cidade "
                       "LEFT JOIN estoque e ON e.codigo = i.codprod LEFT JOIN estlote lt ON lt.codigo = i.lote "
                       "LEFT JOIN cliente c ON c.codigo = r.resp LEFT JOIN cidades m ON m.codigo = c.municipio "
                       "LEFT JOIN at_funario v ON v.codigo = r.vendor LEFT JOIN grade g ON g.codigo = i.grade "
                       "LEFT JOIN cor ON cor.codigo = i.cor LEFT JOIN embalagem emb ON emb.codigo = i.embalagem "
                       "WHERE i.codigo = :c ORDER BY i.seq");
    SQL_Consulta(sql, {{QStringLiteral("c"), codigo}}, &q, 60);
}

bool relatA4(int codigo, TQuery &q, int copias)
{
    return relat<TFormRelatDavA4>(codigo, q, copias, QStringLiteral("TFormRelatDavA4"));
}

bool relatA5(int codigo, TQuery &q, int copias)
{
    return relat<TFormRelatDavA5>(codigo, q, copias, QStringLiteral("TFormRelatDavA5"));
}

bool ImprimirDav(int codigo, bool ocultaBloqueados, int copias)
{
    PreviewLigadoAoFim preview;
    const QString modo = LeConfig(QStringLiteral("OpPrintDav")).trimmed().toUpper();
    // Zero, the default of the parameter, and negative values both mean the configured number of
    // copies.
    if (copias < 1) copias = ViasDav();
    // The custom layout leaves before the standard query is opened, since it reads its own data
    // from the code in Etiq_ListaRegistros.
    if (modo == QLatin1String("4")) return emitePersonalizado(codigo, ocultaBloqueados, copias);

    TQuery q;
    AbreConsultaImpressaoDav(codigo, q);
    if (q.IsEmpty()) {
        MsgAlerta(QStringLiteral("Registro para emissão do DAV não encontrado.\nA operação não será concluída."));
        return false;
    }
    QString formato = modo;
    // A setting other than 2, 3 or 4, an empty one included, makes the user choose on each print.
    if (formato != QLatin1String("2") && formato != QLatin1String("3")) {
        const int escolha = EscolheOpcao(
            QStringLiteral("DAV nº ") + dezDigitos(q.FieldByName(QStringLiteral("codigo")).AsInteger()),
            {QStringLiteral("&1.Não emitir o DAV, permitindo a edição posterior."),
             QStringLiteral("&2.Emitir o DAV em formato A4 (Não permitindo edição no DAV)."),
             QStringLiteral("&3.Emitir o DAV em formato A5 (Não permitindo edição no DAV).")},
            0);
        // Choices count from 0: the second entry (1) becomes format "2" (A4) and the third (2)
        // format "3" (A5). The first entry or a dismissed question leaves the format empty, so the
        // method ends with false and the DAV is not marked.
        formato = escolha == 1 ? QStringLiteral("2") : escolha == 2 ? QStringLiteral("3") : QString();
    }
    if (formato == QLatin1String("2")) return relatA4(codigo, q, copias);
    if (formato == QLatin1String("3")) return relatA5(codigo, q, copias);
    return false;
}

void AtuPosicaoEmitido(int codigo)
{
    dav_MarcaEmitido(codigo);
}
