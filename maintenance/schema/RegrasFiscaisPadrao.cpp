// The entry-CFOP rules a database starts with. The goods receipt and the
// entry books cannot give an item its entry CFOP without a rule for the
// product's item type, so a rule table found empty by the schema run gets
// this package; the maker's on-line package, loaded by the same run when
// there is a connection, and the rules editor replace it.
//
// The lines are the rule tables' plain text (stored through the program's
// character substitution like every rule row):
// - item type: type (2), tax code (1: 1 taxed, 2 exempt, 3 other), CFOP
//   core of an ordinary purchase (4), CFOP core of a purchase under tax
//   substitution (4); a core of 0 leaves the CFOP to the pairs below;
// - CFOP pair: the supplier's exit CFOP (its last three digits serve both
//   5xxx and 6xxx) and the entry CFOP core (4 + 4). The entry CFOP gets 1
//   or 2 in front by the supplier's state.
#include "maintenance/schema/AtuBancoDados.h"

#include "frame/db/Transacao.h"
#include "frame/session/Util.h"

namespace esquema {

namespace {

// One rule per item type of the product register (the SPED item table).
const char *const kTipos[] = {
    "00100000000",  // 00 Mercadoria para Revenda: by the supplier's CFOP
    "01100000000",  // 01 Matéria-prima: by the supplier's CFOP (the books turn it into 1101/1401)
    "02101010401",  // 02 Embalagem: 1101 / 1401
    "03101010401",  // 03 Produto em Processo: 1101 / 1401
    "04100000000",  // 04 Produto Acabado: by the supplier's CFOP
    "05100000000",  // 05 Subproduto: by the supplier's CFOP
    "06101010401",  // 06 Produto Intermediário: 1101 / 1401
    "07305560407",  // 07 Material de Uso e Consumo: 1556 / 1407, no ICMS credit
    "08305510406",  // 08 Ativo Imobilizado: 1551 / 1406, no ICMS credit in the entry book
    "09300000000",  // 09 Serviços: by the supplier's CFOP, no ICMS credit
    "10101010401",  // 10 Outros insumos: 1101 / 1401
    "99309490949",  // 99 Outras: 1949
};

// The supplier's exit CFOP to the own entry CFOP.
const char *const kPares[] = {
    // sales of goods for resale
    "01010102", "01020102", "01030102", "01040102", "01050102", "01060102", "09290102",
    // sales for future delivery and their invoicing
    "01160117", "01170117", "09220922",
    // work done for another firm
    "01240124", "01250125",
    // sales under tax substitution
    "04010403", "04020403", "04030403", "04040403", "04050403",
    // transfers between branches
    "01510151", "01520152", "04080408", "04090409", "05520552", "05570557",
    // returns of the firm's own sales
    "02010201", "02020202", "02080208", "02090209", "04100410", "04110411", "05530553",
    // electricity, communication and transport services
    "02510253", "02520253", "02530253", "02540253", "02550253", "02560253", "02570253", "02580253",
    "03010303", "03020303", "03030303", "03040303", "03050303", "03060303", "03070303",
    "03510353", "03520353", "03530353", "03540353", "03550353", "03560353", "03570353",
    // fixed assets, fuels and services taxed by the municipality
    "05510551", "06510651", "06520652", "06550652", "06560653", "06580658", "06590659", "09330933",
    // remittances and their returns
    "09010901", "09020902", "09030903", "09050905", "09060906", "09070907", "09080908", "09090909",
    "09100910", "09110911", "09120912", "09130913", "09140914", "09150915", "09160916", "09170917",
    "09180918", "09190919", "09200920", "09210921", "09230923", "09240924", "09250925",
    // any other exit
    "09490949",
};

}  // namespace

void tAtuBancoDados::regrasFiscaisPadrao()
{
    const auto semeia = [this](const char *tabela, const auto &linhas) {
        const QString t = QString::fromLatin1(tabela);
        ProcessaTable(t);
        if (!temTabela(t) || banco_.valor(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt() > 0)
            return;
        // one statement for the package, its lines in their order (a
        // round trip each costs more than the rows on a server)
        QStringList valores;
        QVariantList textos;
        for (const char *l : linhas) {
            valores << QStringLiteral("(?)");
            textos << tUtil::EmbaralhaTexto(QString::fromLatin1(l), 1);
        }
        if (!textos.isEmpty())
            banco_.linhas(QStringLiteral("INSERT INTO %1 (CONTEUDO) VALUES %2").arg(t, valores.join(QLatin1Char(','))), textos);
    };
    status(QStringLiteral("Verificando regras fiscais..."));
    // both tables or neither: a half-filled package gives the wrong CFOPs
    TransacaoSql t(banco_.dados());
    semeia("FC_REGRAW1", kTipos);
    semeia("FC_REGRAW2", kPares);
    t.Confirma();
}

}  // namespace esquema
